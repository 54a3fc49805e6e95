# Windows programs cross-built on Linux run under wine64: the test programs
# (through CTest and GoogleTest's discovery) and the tool that writes the
# bundle's moduleinfo.json. CMake starts them through the cross-compiling
# emulator, which is set before any target exists so that every program gets it.
# The wine prefix lives in the build folder: a fresh clone needs no set-up.
find_program(LUMBRA_WINE64 wine64 HINTS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine
  DOC "The 64-bit wine loader that runs the cross-built Windows programs")
if(NOT LUMBRA_WINE64)
  message(FATAL_ERROR
    "wine64 was not found. Install the Debian packages wine and wine64 "
    "(scripts/install-deps.sh): the Windows build runs its tests and moduleinfo tool with it.")
endif()
set(LUMBRA_WINE_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(CMAKE_CROSSCOMPILING_EMULATOR
  "${PROJECT_SOURCE_DIR}/cmake/wine-run.sh;${LUMBRA_WINE_PREFIX};${LUMBRA_WINE64}")

# Wine takes several seconds to set up a new prefix; doing it here keeps that
# out of the build steps that run the first Windows program.
if(NOT EXISTS "${LUMBRA_WINE_PREFIX}/.ready")
  message(STATUS "Creating the wine prefix ${LUMBRA_WINE_PREFIX}")
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} RESULT_VARIABLE _wine_result)
  if(NOT _wine_result EQUAL 0)
    message(FATAL_ERROR "wine could not create its prefix in ${LUMBRA_WINE_PREFIX}")
  endif()
endif()

# Programs that open windows on a real display run with wine's X11 driver on an
# Xvfb that each run starts for itself, in a prefix of their own. Set it as the
# CROSSCOMPILING_EMULATOR property of such a test program.
set(LUMBRA_WINE_X11_PREFIX "${CMAKE_BINARY_DIR}/wineprefix-x11")
set(LUMBRA_WINE_X11_EMULATOR
  "${PROJECT_SOURCE_DIR}/cmake/wine-x11-run.sh;${LUMBRA_WINE_X11_PREFIX};${LUMBRA_WINE64}")
