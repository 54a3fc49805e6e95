#!/usr/bin/env bash
# Runs a cross-built Windows program under wine64, headless and quiet, in a wine
# prefix of the build's own.  Usage: wine-run.sh PREFIX WINE64 [PROGRAM [ARGS...]]
# The first run creates the prefix; without a program it only does that.
# LUMBRA_WINE_GRAPHICS=x11 makes a prefix that draws on $DISPLAY (see
# wine-x11-run.sh); by default wine's null display driver needs no X server.
set -euo pipefail
prefix="$1" wine="$2"
shift 2
export WINEPREFIX="$prefix" WINEDEBUG=-all
# Left out: the .NET and HTML engines (nothing needs them, and wine would offer
# to fetch them), the debugger (a crashing test would wait in it instead of
# failing) and the menu builder (it writes desktop entries into $HOME).
export WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d"
# Wine stores Windows file names in the Unix locale's character set: with a UTF-8
# one, every name a test makes can be stored, whatever the caller's locale is.
export LC_ALL=C.UTF-8
# None of the machine's own fonts: the prefix has wine's fonts only, as a stock
# Windows has its own, so no test depends on what the build machine installed.
export FONTCONFIG_FILE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine-fonts.conf"
graphics="${LUMBRA_WINE_GRAPHICS:-null}"
server="${wine%/*}/wineserver64"
[ -x "$server" ] || server="${wine%/*}/wineserver"

# Quiet and detached from our output, so that nothing wine leaves running holds
# the pipes that CTest reads until they close.
detached () { "$@" </dev/null >/dev/null 2>&1 9>&-; }

mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock 9
if [ ! -e "$prefix/.ready" ]; then
  detached "$wine" wineboot --init
  # Wine's null display driver: windows exist without any X server, so tests
  # that open an editor window run the same with or without a display. The
  # desktop already started without it, so the prefix's processes restart.
  detached "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$graphics" /f
  detached "$server" -k || true
  touch "$prefix/.ready"
fi
# The wine server and the services and desktop it starts for the first program
# would inherit that program's output. Start them here instead; the server
# stays up for 3 s after the last program, long enough for the next test.
if detached "$server" -p3; then
  detached "$wine" cmd /c exit
fi
exec 9>&-

[ $# -eq 0 ] && exit 0
exec "$wine" "$@"
