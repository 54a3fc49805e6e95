// What the plot of a run shows, taken from the input file and the run's output.
#pragma once

#include "runplot.h"
#include "smf.h"
#include "targetvalues.h"

#include <string>

namespace lumbrahost {

/** The target controller's values in (channels 1 and 2) and out (channel 1), and the
    input's note-ons, in seconds; the time axis reaches at least `endSeconds`. */
PlotData plotOfRun (std::string title, const SmfFile& input, const TargetValues& output, double sampleRate,
                    double endSeconds);

} // namespace lumbrahost
