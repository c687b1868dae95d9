# Cross-builds for 64-bit Windows with Debian's MinGW-w64 toolchain:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The programs are linked statically, so that they run under Wine (or on
# Windows) without any of the toolchain's DLLs. Tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triplet x86_64-w64-mingw32)
set(_wines wine wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-commun.cmake)
