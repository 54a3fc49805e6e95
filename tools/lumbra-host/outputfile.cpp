#include "outputfile.h"

#include <algorithm>

namespace lumbrahost {
namespace {

bool isTiming (const SmfEvent& e)
{
	return e.isMeta (kMetaTempo) || e.isMeta (kMetaTimeSignature);
}

} // namespace

OutputFile::OutputFile (const SmfFile& input, double sampleRate)
: input (input), tempo (input), sampleRate (sampleRate), timing (input)
{
	fetchTiming ();
}

void OutputFile::fetchTiming ()
{
	do
		hasTiming = timing.next (nextTiming);
	while (hasTiming && !isTiming (nextTiming));
}

void OutputFile::copyTimingUpTo (std::uint64_t tick)
{
	while (hasTiming && nextTiming.tick <= tick)
	{
		writer.add (nextTiming.tick, nextTiming.bytes.data (), nextTiming.bytes.size ());
		lastTick = std::max (lastTick, nextTiming.tick);
		fetchTiming ();
	}
}

void OutputFile::message (std::int64_t sample, const MidiMessage& message)
{
	const std::uint64_t tick = tempo.tickAt (static_cast<double> (sample) / sampleRate);
	// At one tick the timing comes first, as it does in the input.
	copyTimingUpTo (tick);
	writer.add (tick, message.bytes, message.size);
	lastTick = std::max (lastTick, tick);
}

bool OutputFile::save (const std::string& path, std::string& error)
{
	copyTimingUpTo (std::numeric_limits<std::uint64_t>::max ());
	return writer.save (path, input.timeBase, std::max (input.endTick, lastTick), error);
}

} // namespace lumbrahost
