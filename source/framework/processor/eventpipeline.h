// Turns one host block into a single sample-ordered MIDI stream for the product,
// applies host parameter changes at their positions while the product reads that
// stream, and hands the product's output back to the host. Everything lives in
// fixed arrays inside the processor object: a block never allocates.
//
// Threads: everything here runs on the audio thread, except the CC map's staging
// (see ccmap.h), which the processor's notify reaches through ccMap().
#pragma once

#include "source/framework/processor/ccmap.h"
#include "source/framework/processor/eventlist.h"
#include "source/framework/processor/iparamdispatcher.h"
#include "source/framework/processor/outputeventlist.h"
#include "source/framework/processor/paramregistry.h"

#include <algorithm>
#include <limits>

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

namespace zek {

class EventPipeline
{
public:
	/** [audio thread] Starts a block: gathers events, MIDI-carrying parameters and timed parameter changes. */
	void gatherBlock (Steinberg::Vst::ProcessData& data, ParamRegistry& registry,
	                  IParamDispatcher& dispatcher) noexcept;

	/** [audio thread] The next input event in order, after applying the parameter changes due before it;
	    false (with every remaining change applied) when no event is left. */
	bool nextEvent (MidiEvent& out) noexcept;
	/** [audio thread] The same, read in place: the next input event, or null when none is left. */
	const MidiEvent* next () noexcept;

	/** [audio thread] Appends a product event to the output, limited to the block and to valid MIDI. */
	void emit (MidiEvent event) noexcept;
	/** [audio thread] Appends the event nextEvent () gave last, unchanged: it is valid already. */
	void passOn () noexcept;
	/** [audio thread] The next input event for which `wanted (event)` holds, or null when none is left.
	    Every event before it is passed on unchanged, and every parameter change falls
	    due before the event it precedes, exactly as a loop of next () and passOn ()
	    would do; `wanted` is asked again after every change, so it may depend on
	    state the changes alter. */
	template <typename Wanted>
	const MidiEvent* nextWanted (Wanted wanted) noexcept;

	/** [audio thread] Ends a block: applies the changes left and writes the output to the host. */
	void finishBlock (Steinberg::Vst::ProcessData& data) noexcept;

	/** [audio thread] Used instead of the three steps above for a block without samples. */
	void parameterOnlyBlock (Steinberg::Vst::ProcessData& data, ParamRegistry& registry,
	                         IParamDispatcher& dispatcher) noexcept;

	/** [audio thread] */
	std::int32_t numSamples () const noexcept { return blockLength; }
	/** [audio thread] Position of the parameter change being applied; -1 when none is. */
	std::int32_t currentChangeOffset () const noexcept { return changeOffset; }

	/** [any thread] The exchange itself says which side may call what. */
	CcMapExchange& ccMap () noexcept { return ccMaps; }

private:
	void readHostEvents (Steinberg::Vst::IEventList& events) noexcept;
	void prepareScratch () noexcept;
	void readParameterChanges (Steinberg::Vst::IParameterChanges& changes) noexcept;
	void readRouteQueue (Steinberg::Vst::IParamValueQueue& queue, MidiRoute route) noexcept;
	void readRegisteredQueue (Steinberg::Vst::IParamValueQueue& queue, std::size_t index) noexcept;
	void sortParamChanges () noexcept;
	void dispatchBlockParams () noexcept;
	void applyChange (const ParamChange& change, bool timed) noexcept;
	std::int32_t takeFromBudget (Steinberg::Vst::IParamValueQueue& queue) noexcept;
	std::int32_t clampPosition (std::int32_t offset) const noexcept
	{
		return std::clamp (offset, 0, blockLength > 0 ? blockLength - 1 : 0);
	}

	// What every block touches comes first, next to the input list's own counters;
	// the large arrays follow.
	std::size_t readCursor = 0;
	std::size_t changeCount = 0;
	std::size_t changeCursor = 0;
	std::uint16_t changeSequence = 0;
	std::int32_t pointBudget = 0;
	std::int32_t blockLength = 0;
	std::int32_t changeOffset = -1;
	ParamRegistry* registry = nullptr;
	IParamDispatcher* dispatcher = nullptr;
	std::size_t scratchPrepared = 0;

	EventList inputEvents;
	OutputEventList outputEvents;

	ParamChange changes[kMaxParamChanges] {};
	ParamChange sortedChanges[kMaxParamChanges] {};
	SortScratch<kMaxParamChanges> changeSortScratch {};

	// Per-parameter scratch, indexed like the registry. A per-block parameter's value
	// and position hold for this block only where its bit in perBlockSeen is set.
	static_assert (kMaxRegisteredParams <= 64, "one bit per registered parameter");
	std::uint64_t perBlockSeen = 0;
	double previousValue[kMaxRegisteredParams] {};
	double blockValue[kMaxRegisteredParams] {};
	std::int32_t blockPosition[kMaxRegisteredParams] {};

	CcMapExchange ccMaps;
};

// The product calls these for every event of a block, so they are defined here,
// where its loop can inline them.

inline const MidiEvent* EventPipeline::next () noexcept
{
	const bool eventLeft = readCursor < inputEvents.size ();
	while (changeCursor < changeCount)
	{
		const ParamChange& c = changes[changeCursor];
		if (eventLeft && inputEvents[readCursor].sampleOffset < c.sampleOffset)
			break;
		++changeCursor;
		applyChange (c, true);
	}
	return eventLeft ? &inputEvents[readCursor++] : nullptr;
}

inline bool EventPipeline::nextEvent (MidiEvent& out) noexcept
{
	const MidiEvent* event = next ();
	if (event)
		out = *event;
	return event != nullptr;
}

namespace pipelinelimits {

/** The largest data1 and data2 each type carries. */
struct DataLimits
{
	std::uint16_t data1;
	std::uint16_t data2;
};
inline constexpr DataLimits kDataLimits[kLastMidiEventType + 1] = {
    {kMaxMidiValue, kMaxMidiValue}, // note off
    {kMaxMidiValue, kMaxMidiValue}, // note on
    {kMaxMidiValue, kMaxMidiValue}, // poly pressure
    {kMaxMidiValue, kMaxMidiValue}, // control change
    {kMaxMidiValue, 0},             // program change
    {kMaxMidiValue, 0},             // channel pressure
    {kMaxPitchBendValue, 0},        // pitch bend
};

} // namespace pipelinelimits

inline void EventPipeline::emit (MidiEvent e) noexcept
{
	const auto type = static_cast<std::uint8_t> (e.type);
	if (type > kLastMidiEventType || blockLength <= 0)
		return;
	e.sampleOffset = clampPosition (e.sampleOffset);
	e.channel = std::min (e.channel, kMaxMidiChannel);
	const pipelinelimits::DataLimits limits = pipelinelimits::kDataLimits[type];
	e.data1 = std::min (e.data1, limits.data1);
	e.data2 = std::min (e.data2, limits.data2);
	outputEvents.add (e);
}

inline void EventPipeline::passOn () noexcept
{
	if (readCursor > 0)
		outputEvents.add (inputEvents[readCursor - 1]);
}

template <typename Wanted>
const MidiEvent* EventPipeline::nextWanted (Wanted wanted) noexcept
{
	const std::size_t end = inputEvents.size ();
	for (;;)
	{
		// Events before the next change's position are passed on in a tight loop: no
		// change falls due among them, so nothing else can run in between.
		const std::int32_t changeAt =
		    changeCursor < changeCount ? changes[changeCursor].sampleOffset : std::numeric_limits<std::int32_t>::max ();
		std::size_t cursor = readCursor;
		// While the product wants every event, the loop below would only set up and stop.
		if (cursor < end && inputEvents[cursor].sampleOffset < changeAt && wanted (inputEvents[cursor]))
			return &inputEvents[readCursor++];
		{
			OutputAppender output (outputEvents);
			for (; cursor < end && inputEvents[cursor].sampleOffset < changeAt; ++cursor)
			{
				const MidiEvent& event = inputEvents[cursor];
				if (wanted (event))
					break;
				output.add (event);
			}
		}
		readCursor = cursor;
		if (cursor < end && inputEvents[cursor].sampleOffset < changeAt)
			return &inputEvents[readCursor++];
		// A change falls due (or no event is left): apply it the usual way.
		const MidiEvent* event = next ();
		if (!event || wanted (*event))
			return event;
		passOn ();
	}
}

} // namespace zek
