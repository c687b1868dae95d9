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

# GoogleTest is compiled with its own warnings, not the project's.
get_directory_property(_vorsil_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory("${VORSIL_GTEST_SOURCES}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${_vorsil_options}")

include(GoogleTest)
