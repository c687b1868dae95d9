#include <gtest/gtest.h>

#include <csignal>

int main(int argc, char** argv) {
  // Writes beyond a file-size limit must fail with EFBIG, not end the run.
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
