#include <gtest/gtest.h>

#include <csignal>

int main(int argc, char** argv) {
  // Writes beyond a file-size limit must fail with EFBIG, not end the run.
  std::signal(SIGXFSZ, SIG_IGN);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
