#!/usr/bin/env bash
# The main job: builds the Linux bundle and the command-line host, then runs the
# example MIDI file through the plug-in exactly as a host does and prints what
# came out, with a plot of the expression curve in and out beside the output.
# Extra arguments go to the host, e.g. scripts/run.sh Interval=10 Step=2
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target qen_lumbra qen_lumbra_moduleinfo lumbra-host

output=build/default/expression-smoothed.mid
plot=build/default/expression-smoothed.png
echo "== plug-in bundle: build/default/qen_lumbra.vst3"
echo "== running examples/expression.mid through it; output in ${output}, plot in ${plot}"
build/default/tools/lumbra-host/lumbra-host --plot "${plot}" examples/expression.mid "${output}" "$@"
