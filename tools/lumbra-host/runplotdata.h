// What the plot of a run shows, taken from the input file and the run's output.
#pragma once

#include "midirun.h"
#include "runplot.h"
#include "smf.h"

namespace lumbrahost {

/** The target controller's values in (channels 1 and 2) and out (channel 1), and the
    input's note-ons, in seconds. */
PlotData plotOfRun (const SmfFile& input, const RunResult& run, double sampleRate, int targetController);

} // namespace lumbrahost
