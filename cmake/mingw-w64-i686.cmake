# Cross-builds for 32-bit Windows (i686), the platform the window was drawn for,
# with Debian's MinGW-w64 toolchain:
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
# The programs are linked statically, so that they run under Wine (or on
# Windows) without any of the toolchain's DLLs. Tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(_triplet i686-w64-mingw32)
set(_wines wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-commun.cmake)
