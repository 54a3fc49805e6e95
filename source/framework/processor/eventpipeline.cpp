#include "source/framework/processor/eventpipeline.h"

#include "source/framework/processor/eventconversion.h"
#include "source/framework/processor/stablesort.h"

#include <algorithm>

namespace zek {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/** A type no host event has: marks an event the host could not give. */
constexpr uint16 kNoHostEvent = 0xFFFF;

double clampUnit (ParamValue value) noexcept
{
	if (!(value > 0.0))
		return 0.0;
	return value > 1.0 ? 1.0 : value;
}

} // namespace

void EventPipeline::gatherBlock (ProcessData& data, ParamRegistry& reg, IParamDispatcher& disp) noexcept
{
	blockLength = data.numSamples > 0 ? data.numSamples : 0;
	inputEvents.clear (blockLength);
	outputEvents.clear (blockLength);
	readCursor = 0;
	changeCount = 0;
	changeCursor = 0;
	changeSequence = 0;
	pointBudget = kParamPointBudget;
	changeOffset = -1;
	registry = &reg;
	dispatcher = &disp;

	if (data.inputEvents)
		readHostEvents (*data.inputEvents);
	ccMaps.adoptCcMap ();
	prepareScratch ();
	if (data.inputParameterChanges)
		readParameterChanges (*data.inputParameterChanges);

	inputEvents.sort ();
	sortParamChanges ();
	dispatchBlockParams ();
}

void EventPipeline::readHostEvents (IEventList& events) noexcept
{
	// Events are fetched a batch at a time and converted afterwards, so the host's
	// stores into each event have left the core by the time its fields are read.
	constexpr int32 kBatch = 16;
	Event batch[kBatch]; // filled by the host; one it could not give is marked as no event
	const int32 count = std::min (events.getEventCount (), kMaxHostItemsRead);
	const std::int32_t lastPosition = blockLength > 0 ? blockLength - 1 : 0;
	EventAppender list (inputEvents);
	for (int32 first = 0; first < count && !list.full (); first += kBatch)
	{
		const int32 n = std::min (kBatch, count - first);
		for (int32 k = 0; k < n; ++k)
			if (events.getEvent (first + k, batch[k]) != kResultOk)
				batch[k].type = kNoHostEvent;
		for (int32 k = 0; k < n; ++k)
		{
			// A host that places an event outside the block would otherwise make the
			// product run its timing past the block's end.
			const std::int32_t position = std::clamp (batch[k].sampleOffset, 0, lastPosition);
			MidiEvent event;
			if (readHostEvent (batch[k], position, event))
				list.add (event);
		}
	}
}

void EventPipeline::prepareScratch () noexcept
{
	for (; scratchPrepared < registry->count (); ++scratchPrepared)
		previousValue[scratchPrepared] = registry->entry (scratchPrepared).defaultNormalized;
	for (std::size_t i = 0; i < registry->count (); ++i)
		blockPosition[i] = -1;
}

std::int32_t EventPipeline::takeFromBudget (IParamValueQueue& queue) noexcept
{
	const int32 points = std::max (queue.getPointCount (), 0);
	const int32 n = std::min (points, pointBudget);
	pointBudget -= n;
	return n;
}

void EventPipeline::readParameterChanges (IParameterChanges& hostChanges) noexcept
{
	const int32 queueCount = std::min (hostChanges.getParameterCount (), kMaxHostItemsRead);
	for (int32 q = 0; q < queueCount; ++q)
	{
		IParamValueQueue* queue = hostChanges.getParameterData (q);
		if (!queue)
			continue;
		const ParamID id = queue->getParameterId ();
		if (isThruParamId (id))
		{
			readRouteQueue (*queue, decodeThruParamId (id));
			continue;
		}
		if (const std::optional<MidiRoute> route = ccMaps.findRoute (id))
		{
			readRouteQueue (*queue, *route);
			continue;
		}
		const int index = registry->indexOf (id);
		if (index != ParamRegistry::kNotFound)
			readRegisteredQueue (*queue, static_cast<std::size_t> (index));
	}
}

void EventPipeline::readRouteQueue (IParamValueQueue& queue, MidiRoute route) noexcept
{
	const int32 n = takeFromBudget (queue);
	// Every point of a route is the same kind of event, so a list that refuses one
	// refuses them all: no need to fetch them.
	const MidiEvent kind = fromRoutePoint (route, 0.0, 0);
	EventAppender list (inputEvents);
	for (int32 p = 0; p < n && list.accepts (kind.type, kind.data1); ++p)
	{
		int32 offset = 0;
		ParamValue value = 0.0;
		if (queue.getPoint (p, offset, value) != kResultOk)
			continue;
		list.add (fromRoutePoint (route, value, clampPosition (offset)));
	}
}

void EventPipeline::readRegisteredQueue (IParamValueQueue& queue, std::size_t index) noexcept
{
	const RegisteredParam& param = registry->entry (index);
	const int32 n = takeFromBudget (queue);
	for (int32 p = 0; p < n; ++p)
	{
		int32 offset = 0;
		ParamValue rawValue = 0.0;
		if (queue.getPoint (p, offset, rawValue) != kResultOk)
			continue;
		const double value = clampUnit (rawValue);
		const std::int32_t position = clampPosition (offset);

		switch (param.delivery)
		{
			case ParamDelivery::PerBlock:
				if (position >= blockPosition[index])
				{
					blockPosition[index] = position;
					blockValue[index] = value;
				}
				continue;
			case ParamDelivery::Trigger:
			{
				const double previous = previousValue[index];
				previousValue[index] = value;
				if (!(previous <= 0.5 && value > 0.5))
					continue;
				break;
			}
			case ParamDelivery::SampleAccurate:
			case ParamDelivery::Resetting: break;
		}
		if (changeCount < kMaxParamChanges)
			changes[changeCount++] = {position, param.id, value, param.delivery, changeSequence++};
	}
}

void EventPipeline::sortParamChanges () noexcept
{
	// Stable by position: the sequence is the order of arrival.
	stableSortByKey (changes, sortedChanges, changeCount, changeSortScratch, [] (const ParamChange& c) {
		return static_cast<std::uint64_t> (static_cast<std::int64_t> (c.sampleOffset) + 0x80000000LL);
	});
}

void EventPipeline::dispatchBlockParams () noexcept
{
	for (std::size_t i = 0; i < registry->count (); ++i)
		if (blockPosition[i] != -1)
			dispatcher->blockParamChanged (registry->entry (i).id, blockValue[i]);
}

void EventPipeline::applyChange (const ParamChange& c, bool timed) noexcept
{
	changeOffset = timed ? c.sampleOffset : -1;
	switch (c.delivery)
	{
		case ParamDelivery::SampleAccurate: dispatcher->paramChanged (c.paramId, c.value, c.sampleOffset); break;
		case ParamDelivery::Resetting: dispatcher->resettingParamChanged (c.paramId, c.value, c.sampleOffset); break;
		case ParamDelivery::Trigger: dispatcher->triggerFired (c.paramId, c.sampleOffset); break;
		case ParamDelivery::PerBlock: break;
	}
	changeOffset = -1;
}

void EventPipeline::finishBlock (ProcessData& data) noexcept
{
	while (changeCursor < changeCount)
		applyChange (changes[changeCursor++], true);

	if (data.outputEvents)
		outputEvents.sendTo (*data.outputEvents);
	outputEvents.clear (blockLength);
}

void EventPipeline::parameterOnlyBlock (ProcessData& data, ParamRegistry& reg, IParamDispatcher& disp) noexcept
{
	gatherBlock (data, reg, disp);
	inputEvents.clear (blockLength);
	readCursor = 0;
	while (changeCursor < changeCount)
		applyChange (changes[changeCursor++], false);
	outputEvents.clear (blockLength);
}

} // namespace zek
