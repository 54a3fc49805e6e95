#!/bin/sh
# The Linux module exports its three entry points and nothing else.
set -eu
actual=$(nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ')
expected="GetPluginFactory ModuleEntry ModuleExit "
if [ "$actual" != "$expected" ]; then
  echo "exports: '$actual', expected '$expected'"
  exit 1
fi
echo "exports: $actual"
