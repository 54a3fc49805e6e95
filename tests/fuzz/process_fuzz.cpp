// process () as a hostile host drives it: fuzz-built event lists and parameter
// queues with any IDs, counts, positions and values, any block size and sample
// rate, 64-bit blocks, and state loads, CC maps, set-ups and resets between
// blocks. Every block must answer kResultOk, pass the audio through untouched and
// send only well-formed MIDI at positions inside the block, in order; notes must
// leave exactly as they came in.
//
// Three processors run the same plan. Two of them get a change that must change
// nothing: one saves and restores its own state before every block, the other
// gets a point for "Target CC" at the value it already has. Their output must be
// the same as the first one's, block by block.
#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "fuzzmodule.h"
#include "fuzzvalues.h"
#include "hostilelists.h"

#include "support/testmessage.h"
#include "support/teststreams.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

using fuzz::FuzzInput;

constexpr int32 kMaxBlock = 8192;
constexpr int32 kDrainBlock = 4096;
constexpr int32 kMaxDrainBlocks = 16;
constexpr float kUntouched = -7.0f;
constexpr std::size_t kGuardSamples = 16;

constexpr std::size_t kFrames = kMaxBlock + kGuardSamples;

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

struct QueuePlan
{
	ParamID id;
	std::vector<fuzz::HostileParamQueue::Point> points;
	int32 claimedPoints;
};

struct BlockPlan
{
	int32 numSamples = 0;
	bool sixtyFourBit = false;
	bool withInputEvents = true;
	bool withParameterChanges = true;
	bool withOutputEvents = true;
	bool withInputBus = true;
	bool withOutputBus = true;
	std::vector<Event> events;
	int32 claimedEvents = 0;
	std::vector<QueuePlan> queues;
	int32 claimedQueues = 0;
	std::size_t outputCapacity = SIZE_MAX;
};

struct Step
{
	enum class Kind { Block, LoadState, CcMap, Setup, Reset } kind;
	BlockPlan block;
	std::vector<unsigned char> bytes;
	double sampleRate = 0.0;
};

/** What a host can see of one output event. */
struct SeenEvent
{
	int32 offset;
	uint16 type;
	int32 channel;
	int32 key;
	int32 value;
	int32 value2;
	float level;
	bool operator== (const SeenEvent& o) const
	{
		return offset == o.offset && type == o.type && channel == o.channel && key == o.key && value == o.value &&
		       value2 == o.value2 && std::memcmp (&level, &o.level, sizeof level) == 0;
	}
};

Event takeEvent (FuzzInput& in)
{
	Event e {};
	const std::uint8_t kind = in.byte ();
	e.busIndex = in.byte () % 2 == 0 ? 0 : in.take<int8> ();
	e.sampleOffset = in.take<int32> ();
	switch (kind % 8)
	{
		case 0:
			e.type = Event::kNoteOnEvent;
			e.noteOn.channel = in.take<int16> ();
			e.noteOn.pitch = in.take<int16> ();
			e.noteOn.velocity = in.take<float> ();
			e.noteOn.noteId = -1;
			break;
		case 1:
			e.type = Event::kNoteOffEvent;
			e.noteOff.channel = in.take<int16> ();
			e.noteOff.pitch = in.take<int16> ();
			e.noteOff.velocity = in.take<float> ();
			e.noteOff.noteId = -1;
			break;
		case 2:
			e.type = Event::kPolyPressureEvent;
			e.polyPressure.channel = in.take<int16> ();
			e.polyPressure.pitch = in.take<int16> ();
			e.polyPressure.pressure = in.take<float> ();
			e.polyPressure.noteId = -1;
			break;
		case 3:
			e.type = Event::kLegacyMIDICCOutEvent;
			e.midiCCOut.controlNumber = in.byte ();
			e.midiCCOut.channel = in.take<int8> ();
			e.midiCCOut.value = in.take<int8> ();
			e.midiCCOut.value2 = in.take<int8> ();
			break;
		case 4:
			e.type = Event::kDataEvent; // no bytes: a host that sends data owns them
			break;
		case 5:
			e.type = Event::kNoteExpressionValueEvent;
			e.noteExpressionValue.typeId = in.take<uint32> ();
			e.noteExpressionValue.noteId = in.take<int32> ();
			e.noteExpressionValue.value = in.take<double> ();
			break;
		default: e.type = in.take<uint16> (); break;
	}
	return e;
}

BlockPlan takeBlock (FuzzInput& in)
{
	BlockPlan block;
	const int16 length = in.take<int16> ();
	block.numSamples = length > kMaxBlock ? kMaxBlock : length;
	const std::uint8_t flags = in.byte ();
	block.sixtyFourBit = flags & 0x01;
	block.withInputEvents = !(flags & 0x02);
	block.withParameterChanges = !(flags & 0x04);
	block.withOutputEvents = !(flags & 0x08);
	block.withInputBus = !(flags & 0x10);
	block.withOutputBus = !(flags & 0x20);
	const bool lyingCounts = flags & 0x40;
	if (flags & 0x80)
		block.outputCapacity = in.byte ();

	const std::size_t eventCount = in.take<uint16> () % 1100;
	for (std::size_t i = 0; i < eventCount && !in.empty (); ++i)
		block.events.push_back (takeEvent (in));
	block.claimedEvents = lyingCounts ? in.take<int32> () : static_cast<int32> (block.events.size ());

	const std::size_t queueCount = in.byte ();
	for (std::size_t i = 0; i < queueCount && !in.empty (); ++i)
	{
		QueuePlan queue {fuzz::takeParamId (in), {}, 0};
		const std::size_t pointCount = in.byte ();
		for (std::size_t p = 0; p < pointCount && !in.empty (); ++p)
		{
			const int32 offset = in.take<int32> ();
			queue.points.push_back ({offset, in.take<double> ()});
		}
		queue.claimedPoints = lyingCounts ? in.take<int32> () : static_cast<int32> (queue.points.size ());
		block.queues.push_back (std::move (queue));
	}
	block.claimedQueues = lyingCounts ? in.take<int32> () : static_cast<int32> (block.queues.size ());
	return block;
}

std::vector<unsigned char> takeState (FuzzInput& in)
{
	std::vector<unsigned char> bytes;
	const std::uint8_t count = in.byte ();
	testsupport::appendU32 (bytes, 0x5a454b53);
	testsupport::appendU32 (bytes, 1);
	testsupport::appendU32 (bytes, count);
	for (std::uint8_t i = 0; i < count; ++i)
	{
		testsupport::appendU32 (bytes, fuzz::takeParamId (in));
		testsupport::appendDouble (bytes, in.take<double> ());
	}
	return bytes;
}

std::vector<unsigned char> takeCcMap (FuzzInput& in)
{
	std::vector<testsupport::CcMapRowBytes> rows (in.byte ());
	for (auto& row : rows)
	{
		row.paramId = fuzz::takeParamId (in);
		row.channel = in.byte ();
		row.reserved = in.byte ();
		row.controller = in.take<uint16> ();
	}
	return testsupport::ccMapBytes (rows);
}

std::vector<Step> takePlan (FuzzInput& in)
{
	std::vector<Step> plan;
	while (!in.empty ())
	{
		Step step {};
		switch (in.byte () % 8)
		{
			case 0:
			case 1:
			case 2:
			case 3: step.kind = Step::Kind::Block; step.block = takeBlock (in); break;
			case 4: step.kind = Step::Kind::LoadState; step.bytes = takeState (in); break;
			case 5: step.kind = Step::Kind::CcMap; step.bytes = takeCcMap (in); break;
			case 6: step.kind = Step::Kind::Setup; step.sampleRate = fuzz::takeSampleRate (in); break;
			default: step.kind = Step::Kind::Reset; break;
		}
		plan.push_back (std::move (step));
	}
	return plan;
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
			return {e.sampleOffset, e.type, e.polyPressure.channel, e.polyPressure.pitch, 0, 0,
			        e.polyPressure.pressure};
		case Event::kLegacyMIDICCOutEvent:
			FUZZ_CHECK (e.midiCCOut.controlNumber <= kCtrlProgramChange);
			return {e.sampleOffset, e.type, e.midiCCOut.channel, e.midiCCOut.controlNumber, e.midiCCOut.value,
			        e.midiCCOut.value2, 0.0f};
		default: fuzz::fail (__FILE__, __LINE__, "an output event of a kind the processor never sends");
	}
}

/** One processor with the host side of its blocks. */
class Run
{
public:
	enum class Variant { AsPlanned, OwnStateBeforeEachBlock, TargetCcPointAtItsValue };

	explicit Run (Variant variant) : variant (variant)
	{
		for (int c = 0; c < 2; ++c)
		{
			in32[c].resize (kFrames);
			out32[c].resize (kFrames);
			in64[c].resize (kFrames);
			out64[c].resize (kFrames);
		}
	}

	/** A new processor for each input; the host's buffers stay. */
	void start (double sampleRate, int32 maxBlock)
	{
		component = fuzz::readyProcessor (sampleRate, maxBlock);
		audio = FUnknownPtr<IAudioProcessor> (component);
		connection = FUnknownPtr<IConnectionPoint> (component);
		FUZZ_CHECK (audio && connection);
	}

	void stop ()
	{
		component->setActive (false);
		component->terminate ();
		audio = nullptr;
		connection = nullptr;
		component = nullptr;
	}

	std::vector<SeenEvent> block (const BlockPlan& plan)
	{
		if (variant == Variant::OwnStateBeforeEachBlock)
			reloadOwnState ();

		fuzz::HostileEventList inputEvents;
		inputEvents.events = plan.events;
		inputEvents.claimedCount = plan.claimedEvents;
		fuzz::HostileParameterChanges changes;
		for (const QueuePlan& q : plan.queues)
		{
			changes.queues.emplace_back (q.id);
			changes.queues.back ().points = q.points;
			changes.queues.back ().claimedCount = q.claimedPoints;
		}
		changes.claimedCount = plan.claimedQueues;
		if (variant == Variant::TargetCcPointAtItsValue)
			addTargetCcPoint (changes, plan.numSamples);
		fuzz::HostileEventList outputEvents;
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

		FUZZ_CHECK (audio->process (data) == kResultOk);

		checkAudio (plan, out32, out64);
		return checkedEvents (plan, outputEvents.events);
	}

	void loadState (const std::vector<unsigned char>& bytes)
	{
		testsupport::TestStream stream (bytes);
		FUZZ_CHECK (component->setState (&stream) == kResultOk);
	}

	void ccMap (const std::vector<unsigned char>& rows)
	{
		testsupport::TestMessage message;
		message.setMessageID ("zek.cc.map");
		const unsigned char none = 0;
		message.getAttributes ()->setBinary ("rows", rows.empty () ? &none : rows.data (),
		                                     static_cast<uint32> (rows.size ()));
		connection->notify (&message);
	}

	void setup (double sampleRate)
	{
		ProcessSetup setup {kRealtime, kSample32, kMaxBlock, sampleRate};
		audio->setupProcessing (setup);
	}

	void reset ()
	{
		FUZZ_CHECK (component->setActive (false) == kResultOk);
		FUZZ_CHECK (component->setActive (true) == kResultOk);
	}

private:
	std::vector<unsigned char> ownState ()
	{
		testsupport::TestStream stream;
		FUZZ_CHECK (component->getState (&stream) == kResultOk);
		return stream.data ();
	}

	void reloadOwnState ()
	{
		loadState (ownState ());
	}

	void addTargetCcPoint (fuzz::HostileParameterChanges& changes, int32 numSamples)
	{
		if (!changes.honest ())
			return;
		for (const auto& q : changes.queues)
			if (q.id == fuzz::kTargetCcId)
				return;
		const std::optional<double> value = fuzz::valueInState (ownState (), fuzz::kTargetCcId);
		FUZZ_CHECK (value.has_value ());
		int32 index = 0;
		int32 pointIndex = 0;
		changes.addParameterData (fuzz::kTargetCcId, index)->addPoint (numSamples / 2, *value, pointIndex);
	}

	static void checkAudio (const BlockPlan& plan, const std::vector<float> (&out32)[2],
	                        const std::vector<double> (&out64)[2])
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
				FUZZ_CHECK (std::memcmp (out64c, written ? p.silence64.data () : p.untouched64.data (),
				                         n * sizeof (double)) == 0);
				continue;
			}
			FUZZ_CHECK (std::memcmp (out64c, p.untouched64.data (), n * sizeof (double)) == 0);
			const float* expected =
			    !written ? p.untouched32.data () : (plan.withInputBus ? p.input32[c].data () : p.silence32.data ());
			FUZZ_CHECK (std::memcmp (out, expected, n * sizeof (float)) == 0);
		}
	}

	static std::vector<SeenEvent> checkedEvents (const BlockPlan& plan, const std::vector<Event>& events)
	{
		std::vector<SeenEvent> out;
		if (plan.sixtyFourBit || plan.numSamples < 1 || !plan.withOutputEvents)
		{
			FUZZ_CHECK (events.empty ());
			return out;
		}
		FUZZ_CHECK (events.size () <= 1024 && events.size () <= plan.outputCapacity);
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

	Variant variant;
	std::vector<float> in32[2], out32[2];
	std::vector<double> in64[2], out64[2];
	IPtr<IComponent> component;
	FUnknownPtr<IAudioProcessor> audio;
	FUnknownPtr<IConnectionPoint> connection;
};

BlockPlan drainBlock ()
{
	BlockPlan block;
	block.numSamples = kDrainBlock;
	return block;
}

int32 drainBlocks (double sampleRate)
{
	// A quarter of a second covers two steps at the longest interval.
	if (!(sampleRate > 0.0))
		return 1;
	const double blocks = std::ceil (sampleRate * 0.25 / kDrainBlock);
	return blocks >= kMaxDrainBlocks ? kMaxDrainBlocks : std::max (1, static_cast<int32> (blocks));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
	FuzzInput in (data, size);
	double sampleRate = fuzz::takeSampleRate (in);
	const int32 maxBlock = in.take<int32> ();
	const std::vector<Step> plan = takePlan (in);

	static Run runs[] = {Run (Run::Variant::AsPlanned), Run (Run::Variant::OwnStateBeforeEachBlock),
	                     Run (Run::Variant::TargetCcPointAtItsValue)};
	for (Run& run : runs)
		run.start (sampleRate, maxBlock);
	const auto blockOnAll = [&] (const BlockPlan& block) {
		const std::vector<SeenEvent> expected = runs[0].block (block);
		FUZZ_CHECK (runs[1].block (block) == expected);
		FUZZ_CHECK (runs[2].block (block) == expected);
	};
	for (const Step& step : plan)
	{
		switch (step.kind)
		{
			case Step::Kind::Block: blockOnAll (step.block); break;
			case Step::Kind::LoadState:
				for (Run& run : runs)
					run.loadState (step.bytes);
				break;
			case Step::Kind::CcMap:
				for (Run& run : runs)
					run.ccMap (step.bytes);
				break;
			case Step::Kind::Setup:
				sampleRate = step.sampleRate;
				for (Run& run : runs)
					run.setup (step.sampleRate);
				break;
			case Step::Kind::Reset:
				for (Run& run : runs)
					run.reset ();
				break;
		}
	}
	// Long enough for a running ramp to take further steps, where a lost ramp shows.
	for (int32 i = drainBlocks (sampleRate); i > 0; --i)
		blockOnAll (drainBlock ());
	for (Run& run : runs)
		run.stop ();
	return 0;
}
