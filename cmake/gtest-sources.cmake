# GoogleTest built from its sources with the project's own compiler, for a
# cross build that finds no GoogleTest for its target (Debian ships the
# sources in /usr/src/googletest, package googletest). Gives the targets
# GTest::gtest and GTest::gmock and the command gtest_discover_tests.
set(VORSIL_GTEST_SOURCES "/usr/src/googletest" CACHE PATH "GoogleTest sources to build")
if(NOT EXISTS "${VORSIL_GTEST_SOURCES}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest sources in ${VORSIL_GTEST_SOURCES} (package googletest)")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# Windows has its own locks; GoogleTest then needs no pthreads.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)

# GoogleTest keeps its own warnings: the project's are on vorsil_options.
add_subdirectory("${VORSIL_GTEST_SOURCES}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

include(GoogleTest)
