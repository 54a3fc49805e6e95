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

struct TimedInput
{
	std::int64_t sample;
	const SmfEvent* event;
};

std::size_t index (MidiKind kind)
{
	return static_cast<std::size_t> (kind);
}

} // namespace

double lastMessageSeconds (const SmfFile& file)
{
	const TempoMap tempo (file);
	for (auto e = file.events.rbegin (); e != file.events.rend (); ++e)
		if (kindOf (e->bytes) != MidiKind::Meta)
			return tempo.secondsAt (e->tick);
	return 0.0;
}

RunResult runMidiFile (PluginHost& host, const SmfFile& file, double sampleRate, int32 blockSize)
{
	RunResult result;
	const TempoMap tempo (file);
	std::vector<TimedInput> inputs;
	for (const SmfEvent& e : file.events)
	{
		const MidiKind kind = kindOf (e.bytes);
		if (kind == MidiKind::Meta)
			continue;
		++result.in[index (kind)];
		inputs.push_back ({std::llround (tempo.secondsAt (e.tick) * sampleRate), &e});
	}
	// A long silence before the end-of-track event needs no processing.
	const std::int64_t fileEnd = inputs.empty () ? 0 : inputs.back ().sample + 1;
	const auto quiet = static_cast<std::int64_t> (kQuietSecondsToStop * sampleRate);
	const std::int64_t hardStop = fileEnd + static_cast<std::int64_t> (kLongestTailSeconds * sampleRate);

	hostkit::ProcessBlock block (blockSize);
	ProcessContext context {};
	context.sampleRate = sampleRate;
	context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
	context.timeSigNumerator = 4;
	context.timeSigDenominator = 4;

	std::size_t next = 0;
	std::int64_t lastOutput = 0;
	for (std::int64_t start = 0;; start += blockSize)
	{
		const std::int64_t end = start + blockSize;
		if (start >= fileEnd && (end - std::max (lastOutput, fileEnd) > quiet || start >= hardStop))
			break;
		block.prepare (blockSize);
		for (; next < inputs.size () && inputs[next].sample < end; ++next)
		{
			const HostInput sent = routeMidi (inputs[next].event->bytes, static_cast<int32> (inputs[next].sample - start),
			                                  host.midiMapping ());
			switch (sent.route)
			{
				case HostInput::Route::Event:
				{
					Event e = sent.event;
					block.inputEvents.addEvent (e);
					++result.sentAsEvents;
					break;
				}
				case HostInput::Route::Parameter:
					block.inputChanges.add (sent.id, sent.event.sampleOffset, sent.value);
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
			std::vector<std::uint8_t> message = midiFromEvent (e);
			if (message.empty ())
				continue;
			++result.out[index (kindOf (message))];
			lastOutput = start + e.sampleOffset;
			result.output.push_back ({lastOutput, std::move (message)});
		}
	}
	return result;
}

std::vector<SmfEvent> outputFileEvents (const SmfFile& input, const RunResult& run, double sampleRate)
{
	const TempoMap tempo (input);
	std::vector<SmfEvent> events;
	for (const SmfEvent& e : input.events)
		if (e.isMeta (kMetaTempo) || e.isMeta (kMetaTimeSignature))
			events.push_back ({e.tick, 0, e.bytes});
	for (const TimedMessage& m : run.output)
		events.push_back ({tempo.tickAt (static_cast<double> (m.sample) / sampleRate), 0, m.bytes});
	return events;
}

} // namespace lumbrahost
