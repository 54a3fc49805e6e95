#!/usr/bin/env bash
# Runs a cross-built Windows program under wine64, headless and quiet, in a wine
# prefix of the build's own.  Usage: wine-run.sh PREFIX WINE64 [PROGRAM [ARGS...]]
# The first run creates the prefix; parallel test runs wait for it on a lock.
# Without a program it only makes sure the prefix exists.
set -euo pipefail
prefix="$1" wine="$2"
shift 2
export WINEPREFIX="$prefix" WINEDEBUG=-all
# No .NET or HTML engine: nothing here needs them, and wine would offer to fetch them.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -e "$prefix/.ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -e "$prefix/.ready" ]; then
    "$wine" wineboot --init >/dev/null 2>&1
    touch "$prefix/.ready"
  fi
  exec 9>&-
fi
[ $# -eq 0 ] && exit 0
exec "$wine" "$@"
