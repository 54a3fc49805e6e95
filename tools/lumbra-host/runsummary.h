// The short report lumbra-host prints: events in and out by kind, and how the
// values of the target controller were spread over time; and, on request, every
// output event as it comes.
#pragma once

#include "midirun.h"
#include "targetvalues.h"

#include <ostream>

namespace lumbrahost {

struct SummaryFacts
{
	double sampleRate;
	int blockSize;
};

void printSummary (std::ostream& out, const RunResult& run, const SummaryFacts& facts, const TargetValues& target);

/** One line per output event: sample, channel (1..16), kind, data bytes, tab-separated. */
class EventPrinter final : public OutputListener
{
public:
	explicit EventPrinter (std::ostream& out) : out (out) {}
	void message (std::int64_t sample, const MidiMessage& message) override;

private:
	std::ostream& out;
};

} // namespace lumbrahost
