#include "processrun.h"

#include "allocationwatch.h"
#include "fuzzcheck.h"
#include "fuzzmodule.h"
#include "fuzzvalues.h"

#include "support/ccmaprows.h"
#include "support/teststreams.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace fuzz {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr float kUntouched = -7.0f;
constexpr std::size_t kGuardSamples = 16;
constexpr std::size_t kFrames = kMaxBlock + kGuardSamples;
constexpr std::size_t kMaxOutputEvents = 1024;

/** What the host's buffers hold before a block, made once. */
struct Patterns
{
	std::vector<float> input32[2];
	std::vector<double> input64 = std::vector<double> (kFrames, 0.25);
	std::vector<float> untouched32 = std::vector<float> (kFrames, kUntouched);
	std::vector<double> untouched64 = std::vector<double> (kFrames, kUntouched);
	std::vector<float> silence32 = std::vector<float> (kFrames, 0.0f);
	std::vector<double> silence64 = std::vector<double> (kFrames, 0.0);

	Patterns ()
	{
		for (int c = 0; c < 2; ++c)
			for (std::size_t i = 0; i < kFrames; ++i)
				input32[c].push_back (static_cast<float> (c + 1) * 0.001f * static_cast<float> (i + 1));
	}
};

const Patterns& patterns ()
{
	static const Patterns made;
	return made;
}

bool isNote (uint16 type)
{
	return type == Event::kNoteOnEvent || type == Event::kNoteOffEvent || type == Event::kPolyPressureEvent;
}

/** The note fields both sides of the processor must agree on; offsets clamped into the block. */
SeenEvent noteAsSeen (const Event& e, int32 numSamples)
{
	const int32 offset = std::clamp (e.sampleOffset, 0, numSamples - 1);
	switch (e.type)
	{
		case Event::kNoteOnEvent: return {offset, e.type, e.noteOn.channel, e.noteOn.pitch, 0, 0, 0.0f};
		case Event::kNoteOffEvent: return {offset, e.type, e.noteOff.channel, e.noteOff.pitch, 0, 0, 0.0f};
		default: return {offset, e.type, e.polyPressure.channel, e.polyPressure.pitch, 0, 0, 0.0f};
	}
}

bool wellFormedLevel (float level)
{
	return std::isfinite (level) && level >= 0.0f && level <= 1.0f;
}

SeenEvent seen (const Event& e)
{
	FUZZ_CHECK (e.busIndex == 0);
	switch (e.type)
	{
		case Event::kNoteOnEvent:
			FUZZ_CHECK (wellFormedLevel (e.noteOn.velocity));
			return {e.sampleOffset, e.type, e.noteOn.channel, e.noteOn.pitch, 0, 0, e.noteOn.velocity};
		case Event::kNoteOffEvent:
			FUZZ_CHECK (wellFormedLevel (e.noteOff.velocity));
			return {e.sampleOffset, e.type, e.noteOff.channel, e.noteOff.pitch, 0, 0, e.noteOff.velocity};
		case Event::kPolyPressureEvent:
			FUZZ_CHECK (wellFormedLevel (e.polyPressure.pressure));
			return {e.sampleOffset,         e.type, e.polyPressure.channel, e.polyPressure.pitch, 0, 0,
			        e.polyPressure.pressure};
		case Event::kLegacyMIDICCOutEvent:
			FUZZ_CHECK (e.midiCCOut.controlNumber <= kCtrlProgramChange);
			return {e.sampleOffset,     e.type, e.midiCCOut.channel, e.midiCCOut.controlNumber, e.midiCCOut.value,
			        e.midiCCOut.value2, 0.0f};
		default: fail (__FILE__, __LINE__, "an output event of a kind the processor never sends");
	}
}

void checkAudio (const BlockPlan& plan, const std::vector<float> (&out32)[2], const std::vector<double> (&out64)[2])
{
	const Patterns& p = patterns ();
	const std::size_t n = static_cast<std::size_t> (std::max (plan.numSamples, 0));
	const bool written = plan.withOutputBus && n > 0;
	for (int c = 0; c < 2; ++c)
	{
		const float* out = out32[c].data ();
		const double* out64c = out64[c].data ();
		FUZZ_CHECK (std::memcmp (out + n, p.untouched32.data (), kGuardSamples * sizeof (float)) == 0);
		FUZZ_CHECK (std::memcmp (out64c + n, p.untouched64.data (), kGuardSamples * sizeof (double)) == 0);
		if (plan.sixtyFourBit)
		{
			FUZZ_CHECK (std::memcmp (out, p.untouched32.data (), n * sizeof (float)) == 0);
			FUZZ_CHECK (
			    std::memcmp (out64c, written ? p.silence64.data () : p.untouched64.data (), n * sizeof (double)) == 0);
			continue;
		}
		FUZZ_CHECK (std::memcmp (out64c, p.untouched64.data (), n * sizeof (double)) == 0);
		const float* expected =
		    !written ? p.untouched32.data () : (plan.withInputBus ? p.input32[c].data () : p.silence32.data ());
		FUZZ_CHECK (std::memcmp (out, expected, n * sizeof (float)) == 0);
	}
}

std::vector<SeenEvent> checkedEvents (const BlockPlan& plan, const std::vector<Event>& events)
{
	std::vector<SeenEvent> out;
	if (plan.sixtyFourBit || plan.numSamples < 1 || !plan.withOutputEvents)
	{
		FUZZ_CHECK (events.empty ());
		return out;
	}
	FUZZ_CHECK (events.size () <= kMaxOutputEvents && events.size () <= plan.outputCapacity);
	std::vector<SeenEvent> notesIn;
	if (plan.withInputEvents)
	{
		const std::size_t fetchable =
		    std::min (plan.events.size (), static_cast<std::size_t> (std::max (plan.claimedEvents, 0)));
		for (std::size_t i = 0; i < fetchable; ++i)
			if (isNote (plan.events[i].type))
				notesIn.push_back (noteAsSeen (plan.events[i], plan.numSamples));
	}
	for (const Event& e : events)
	{
		const SeenEvent s = seen (e);
		FUZZ_CHECK (s.offset >= 0 && s.offset < plan.numSamples);
		FUZZ_CHECK (out.empty () || out.back ().offset <= s.offset);
		FUZZ_CHECK (s.channel >= 0 && s.channel <= 15);
		FUZZ_CHECK ((s.key >= 0 && s.key <= 127) || e.type == Event::kLegacyMIDICCOutEvent);
		FUZZ_CHECK (s.value >= 0 && s.value <= 127 && s.value2 >= 0 && s.value2 <= 127);
		if (isNote (e.type))
		{
			// Notes pass through: each one left as some note of this block came in.
			SeenEvent key = s;
			key.level = 0.0f;
			const auto match = std::find (notesIn.begin (), notesIn.end (), key);
			FUZZ_CHECK (match != notesIn.end ());
			notesIn.erase (match);
		}
		out.push_back (s);
	}
	return out;
}

} // namespace

Run::Run (Variant variant) : variant (variant)
{
	for (int c = 0; c < 2; ++c)
	{
		in32[c].resize (kFrames);
		out32[c].resize (kFrames);
		in64[c].resize (kFrames);
		out64[c].resize (kFrames);
	}
}

void Run::start (double sampleRate, int32 maxBlock, std::uint8_t skipped)
{
	component = readyProcessor (sampleRate, maxBlock, skipped);
	audio = FUnknownPtr<IAudioProcessor> (component);
	connection = FUnknownPtr<IConnectionPoint> (component);
	FUZZ_CHECK (audio && connection);
}

void Run::stop ()
{
	component->setActive (false);
	component->terminate ();
	audio = nullptr;
	connection = nullptr;
	component = nullptr;
}

std::vector<SeenEvent> Run::block (const BlockPlan& plan)
{
	if (variant == Variant::OwnStateBeforeEachBlock)
		reloadOwnState ();

	HostileEventList inputEvents;
	inputEvents.events = plan.events;
	inputEvents.claimedCount = plan.claimedEvents;
	HostileParameterChanges changes;
	for (const QueuePlan& q : plan.queues)
	{
		changes.queues.emplace_back (q.id);
		changes.queues.back ().points = q.points;
		changes.queues.back ().claimedCount = q.claimedPoints;
	}
	changes.claimedCount = plan.claimedQueues;
	if (variant == Variant::TargetCcPointAtItsValue)
		addTargetCcPoint (changes, plan.numSamples);
	HostileEventList outputEvents;
	outputEvents.capacity = plan.outputCapacity;

	// Buffers are refilled with memcpy: a per-sample loop would spend the run on itself.
	const Patterns& p = patterns ();
	const std::size_t frames = static_cast<std::size_t> (std::max (plan.numSamples, 0)) + kGuardSamples;
	float* inPtr32[2];
	float* outPtr32[2];
	double* inPtr64[2];
	double* outPtr64[2];
	for (int c = 0; c < 2; ++c)
	{
		std::memcpy (in32[c].data (), p.input32[c].data (), frames * sizeof (float));
		std::memcpy (out32[c].data (), p.untouched32.data (), frames * sizeof (float));
		std::memcpy (in64[c].data (), p.input64.data (), frames * sizeof (double));
		std::memcpy (out64[c].data (), p.untouched64.data (), frames * sizeof (double));
		inPtr32[c] = in32[c].data ();
		outPtr32[c] = out32[c].data ();
		inPtr64[c] = in64[c].data ();
		outPtr64[c] = out64[c].data ();
	}
	AudioBusBuffers inputBus {};
	AudioBusBuffers outputBus {};
	inputBus.numChannels = outputBus.numChannels = 2;
	if (plan.sixtyFourBit)
	{
		inputBus.channelBuffers64 = inPtr64;
		outputBus.channelBuffers64 = outPtr64;
	}
	else
	{
		inputBus.channelBuffers32 = inPtr32;
		outputBus.channelBuffers32 = outPtr32;
	}

	ProcessData data {};
	data.processMode = kRealtime;
	data.symbolicSampleSize = plan.sixtyFourBit ? kSample64 : kSample32;
	data.numSamples = plan.numSamples;
	data.numInputs = plan.withInputBus ? 1 : 0;
	data.inputs = plan.withInputBus ? &inputBus : nullptr;
	data.numOutputs = plan.withOutputBus ? 1 : 0;
	data.outputs = plan.withOutputBus ? &outputBus : nullptr;
	data.inputEvents = plan.withInputEvents ? &inputEvents : nullptr;
	data.inputParameterChanges = plan.withParameterChanges ? &changes : nullptr;
	data.outputEvents = plan.withOutputEvents ? &outputEvents : nullptr;

	// The host's side allocates nothing during the call: its output list has room.
	outputEvents.events.reserve (kMaxOutputEvents);
	startCountingAllocations ();
	const tresult result = audio->process (data);
	FUZZ_CHECK (stopCountingAllocations () == 0);
	FUZZ_CHECK (result == kResultOk);

	checkAudio (plan, out32, out64);
	return checkedEvents (plan, outputEvents.events);
}

void Run::loadState (const std::vector<unsigned char>& bytes)
{
	testsupport::TestStream stream (bytes);
	FUZZ_CHECK (component->setState (&stream) == kResultOk);
}

void Run::ccMap (const std::vector<unsigned char>& rows)
{
	testsupport::sendCcMap (*connection, rows);
}

void Run::setup (double sampleRate)
{
	ProcessSetup setup {kRealtime, kSample32, kMaxBlock, sampleRate};
	audio->setupProcessing (setup);
}

void Run::reset ()
{
	FUZZ_CHECK (component->setActive (false) == kResultOk);
	FUZZ_CHECK (component->setActive (true) == kResultOk);
}

std::vector<unsigned char> Run::ownState ()
{
	testsupport::TestStream stream;
	FUZZ_CHECK (component->getState (&stream) == kResultOk);
	return stream.data ();
}

void Run::reloadOwnState ()
{
	loadState (ownState ());
}

void Run::addTargetCcPoint (HostileParameterChanges& changes, int32 numSamples)
{
	if (!changes.honest ())
		return;
	for (const auto& q : changes.queues)
		if (q.id == kTargetCcId)
			return;
	const std::optional<double> value = valueInState (ownState (), kTargetCcId);
	FUZZ_CHECK (value.has_value ());
	int32 index = 0;
	int32 pointIndex = 0;
	changes.addParameterData (kTargetCcId, index)->addPoint (numSamples / 2, *value, pointIndex);
}

} // namespace fuzz
