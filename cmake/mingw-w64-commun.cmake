# What both Windows toolchains share, for the triplet `_triplet` and the
# Wine programs `_wines`: Debian's MinGW-w64 compilers, the search roots,
# static linking, and the tests run through Wine.
# The posix thread model gives the full C++ thread library.
find_program(CMAKE_C_COMPILER NAMES ${_triplet}-gcc-posix ${_triplet}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_triplet}-g++-posix ${_triplet}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest runs the .exe files through Wine, quiet, with no display, in the
# C.UTF-8 locale, where Wine can make a file of any Windows name (the
# environment of scripts/commun.sh's wine_pour, which says why), in the
# prefix VORSIL_WINEPREFIX: the build folder's own unless the builds of
# both widths share one (scripts/windows.sh gives them the 64-bit build's,
# where the 32-bit programs run too).
find_program(VORSIL_WINE NAMES ${_wines})
set(VORSIL_WINEPREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH "The Wine prefix the tests run in")
if(VORSIL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    env "WINEPREFIX=${VORSIL_WINEPREFIX}" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml="
    DISPLAY= LC_ALL=C.UTF-8 ${VORSIL_WINE})
endif()
