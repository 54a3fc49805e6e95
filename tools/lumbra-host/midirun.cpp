#include "midirun.h"

#include <algorithm>
#include <cmath>

namespace lumbrahost {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// After the file ends, a plug-in that stays silent this long is done.
constexpr double kQuietSecondsToStop = 1.0;
// Whatever it does, the run stops this long after the file's last message.
constexpr double kLongestTailSeconds = 60.0;

std::size_t index (MidiKind kind)
{
	return static_cast<std::size_t> (kind);
}

/** The file's messages one by one, at their sample positions; meta events are skipped. */
class TimedMessages
{
public:
	TimedMessages (const SmfFile& file, const TempoMap& tempo, double sampleRate, RunResult& counts)
	: events (file), tempo (tempo), sampleRate (sampleRate), counts (counts)
	{
		available = fetch ();
	}

	bool before (std::int64_t end) const { return available && sample < end; }
	const SmfEvent& current () const { return event; }
	std::int64_t currentSample () const { return sample; }
	void advance () { available = fetch (); }

private:
	bool fetch ()
	{
		while (events.next (event))
		{
			const MidiKind kind = kindOf (event.bytes);
			if (kind == MidiKind::Meta)
				continue;
			++counts.in[index (kind)];
			sample = std::llround (tempo.secondsAt (event.tick) * sampleRate);
			return true;
		}
		return false;
	}

	SmfEventReader events;
	const TempoMap& tempo;
	double sampleRate;
	RunResult& counts;
	SmfEvent event;
	std::int64_t sample = 0;
	bool available = false;
};

} // namespace

double lastMessageSeconds (const SmfFile& file)
{
	return file.hasMessages ? TempoMap (file).secondsAt (file.lastMessageTick) : 0.0;
}

RunResult runMidiFile (PluginHost& host, const SmfFile& file, double sampleRate, int32 blockSize,
                       const std::vector<OutputListener*>& listeners)
{
	RunResult result;
	const TempoMap tempo (file);
	// A long silence before the end-of-track event needs no processing.
	const std::int64_t fileEnd =
	    file.hasMessages ? std::llround (tempo.secondsAt (file.lastMessageTick) * sampleRate) + 1 : 0;
	const auto quiet = static_cast<std::int64_t> (kQuietSecondsToStop * sampleRate);
	const std::int64_t hardStop = fileEnd + static_cast<std::int64_t> (kLongestTailSeconds * sampleRate);

	hostkit::ProcessBlock block (blockSize);
	block.inputEvents.reserve (kMostEventsPerBlock);
	ProcessContext context {};
	context.sampleRate = sampleRate;
	context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
	context.timeSigNumerator = 4;
	context.timeSigDenominator = 4;

	TimedMessages input (file, tempo, sampleRate, result);
	std::int64_t lastOutput = 0;
	for (std::int64_t start = 0;; start += blockSize)
	{
		const std::int64_t end = start + blockSize;
		if (start >= fileEnd && (end - std::max (lastOutput, fileEnd) > quiet || start >= hardStop))
			break;
		block.prepare (blockSize);
		std::size_t events = 0;
		std::size_t points = 0;
		for (; input.before (end); input.advance ())
		{
			const HostInput sent = routeMidi (input.current ().bytes,
			                                  static_cast<int32> (input.currentSample () - start), host.midiMapping ());
			switch (sent.route)
			{
				case HostInput::Route::Event:
				{
					if (events == kMostEventsPerBlock)
					{
						++result.overLimit;
						break;
					}
					Event e = sent.event;
					block.inputEvents.addEvent (e);
					++events;
					++result.sentAsEvents;
					break;
				}
				case HostInput::Route::Parameter:
					if (points == kMostPointsPerBlock)
					{
						++result.overLimit;
						break;
					}
					block.inputChanges.add (sent.id, sent.event.sampleOffset, sent.value);
					++points;
					++result.sentAsParameters;
					break;
				case HostInput::Route::Dropped: ++result.dropped; break;
			}
		}
		context.projectTimeSamples = start;
		context.tempo = tempo.tempoAt (tempo.tickAt (static_cast<double> (start) / sampleRate));
		host.process (block, context);
		++result.blocks;
		result.samples = end;

		for (const Event& e : block.outputEvents.all ())
		{
			const MidiMessage message = midiFromEvent (e);
			if (message.empty ())
				continue;
			++result.out[index (kindOf (message))];
			lastOutput = start + e.sampleOffset;
			for (OutputListener* listener : listeners)
				listener->message (lastOutput, message);
		}
	}
	return result;
}

} // namespace lumbrahost
