#!/usr/bin/env bash
# Cross-builds the Windows x64 bundle and its tests with mingw-w64 (preset
# "windows", build/windows) and runs the tests under wine64, headless.
# Extra arguments go to ctest, e.g. scripts/test-windows.sh -R WindowsModule
# Under load wine now and then fails to start a program at all (a test that ends
# in a hundredth of a second with no output); the preset runs a failed test once
# more, so only a test that fails twice fails the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset windows
cmake --build --preset windows -j "$jobs"
ctest --preset windows -j "$jobs" "$@"
