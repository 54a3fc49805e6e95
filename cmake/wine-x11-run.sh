#!/usr/bin/env bash
# Runs a cross-built Windows program under wine64 with wine's X11 driver, on an
# Xvfb of its own.  Usage: wine-x11-run.sh PREFIX WINE64 PROGRAM [ARGS...]
# Runs on one prefix take turns: wine's desktop process belongs to one X server,
# so each run ends the prefix's wine processes before its server goes. Only the
# Xvfb started here is stopped. No X server is a failure, never a skip.
set -euo pipefail
prefix="$1" wine="$2"
shift 2
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
server="${wine%/*}/wineserver64"
[ -x "$server" ] || server="${wine%/*}/wineserver"
export LUMBRA_WINE_GRAPHICS=x11

mkdir -p "$prefix"
exec 8>"$prefix.x11-run.lock"
flock 8

displayfile="$(mktemp)"
Xvfb -displayfd 7 -screen 0 1280x1024x24 -nolisten tcp -noreset 7>"$displayfile" >/dev/null 2>&1 8>&- &
xvfb=$!
stop_xvfb () {
  WINEPREFIX="$prefix" "$server" -k >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -f "$displayfile"
}
trap stop_xvfb EXIT
for _ in $(seq 200); do
  [ -s "$displayfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$displayfile" ]; then
  echo "wine-x11-run.sh: no X server: Xvfb did not start (install the Debian package xvfb)" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$displayfile")"
# A desktop left from an earlier run would still draw on that run's server.
WINEPREFIX="$prefix" "$server" -k >/dev/null 2>&1 || true
"$here/wine-run.sh" "$prefix" "$wine" "$@" 8>&-
