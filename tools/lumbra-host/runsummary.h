// The short report lumbra-host prints: events in and out by kind, and how the
// values of the target controller were spread over time.
#pragma once

#include "midirun.h"

#include <ostream>

namespace lumbrahost {

struct SummaryFacts
{
	double sampleRate;
	int blockSize;
	/** The controller whose values are followed, on channel 1; -1 for none. */
	int targetController;
};

void printSummary (std::ostream& out, const RunResult& run, const SummaryFacts& facts);

/** One line per output event: sample, channel (1..16), kind, data bytes, tab-separated. */
void printEvents (std::ostream& out, const RunResult& run);

} // namespace lumbrahost
