# Windows test programs cross-built on Linux run under wine64. CTest and
# GoogleTest's test discovery both start them through the cross-compiling
# emulator, which is set before any target exists so that every program gets it.
# The wine prefix lives in the build folder: a fresh clone needs no set-up.
find_program(LUMBRA_WINE64 wine64 HINTS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine
  DOC "The 64-bit wine loader that runs the cross-built test programs")
if(NOT LUMBRA_WINE64)
  message(FATAL_ERROR
    "wine64 was not found. Install the Debian packages wine and wine64 "
    "(scripts/install-deps.sh) or configure with -DLUMBRA_BUILD_TESTS=OFF.")
endif()
set(LUMBRA_WINE_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(CMAKE_CROSSCOMPILING_EMULATOR
  "${PROJECT_SOURCE_DIR}/cmake/wine-run.sh;${LUMBRA_WINE_PREFIX};${LUMBRA_WINE64}")
