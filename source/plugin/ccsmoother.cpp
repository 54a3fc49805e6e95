#include "ccsmoother.h"

#include <algorithm>
#include <limits>

namespace qen::lumbra {

using zek::MidiEvent;
using zek::MidiEventType;

CcSmoother::CcSmoother () noexcept
{
	updateIntervalSamples ();
}

void CcSmoother::setIntervalMs (std::int32_t milliseconds) noexcept
{
	intervalMs = milliseconds;
	updateIntervalSamples ();
}

void CcSmoother::setSampleRate (double rate) noexcept
{
	sampleRate = rate;
	updateIntervalSamples ();
}

void CcSmoother::updateIntervalSamples () noexcept
{
	if (intervalMs <= 0)
	{
		intervalSamples = 0;
		return;
	}
	const double samples = intervalMs * sampleRate / 1000.0;
	// A host's sample rate is not trusted to convert: NaN, zero and absurd rates stay in range.
	if (!(samples >= 1.0))
		intervalSamples = 1;
	else if (samples >= static_cast<double> (std::numeric_limits<std::int32_t>::max ()))
		intervalSamples = std::numeric_limits<std::int32_t>::max ();
	else
		intervalSamples = static_cast<std::int32_t> (samples);
}

void CcSmoother::reset () noexcept
{
	currentValue = 0;
	targetValue = 0;
	sampleCounter = 0;
	samplesPerStep = 0;
	direction = 0;
	moving = false;
	initialised = false;
}

void CcSmoother::processBlock (zek::EventPipeline& pipeline) noexcept
{
	cursor = 0;
	// While no ramp runs, the smoother has nothing to do for any event but the target
	// controller's: the pipeline passes the rest on by itself.
	const auto isTargetValue = [this] (const MidiEvent& e) {
		return e.type == MidiEventType::ControlChange && e.data1 == targetCc && e.channel <= 1;
	};
	const auto needsSmoother = [&] (const MidiEvent& e) { return moving || isTargetValue (e); };
	while (const MidiEvent* event = pipeline.nextWanted (needsSmoother))
	{
		advanceTo (event->sampleOffset, pipeline);
		if (isTargetValue (*event))
			handleTargetValue (*event, pipeline);
		else
			pipeline.passOn ();
	}
	advanceTo (pipeline.numSamples () - 1, pipeline);
	cursor = 0;
}

void CcSmoother::handleTargetValue (const MidiEvent& event, zek::EventPipeline& pipeline) noexcept
{
	const auto value = static_cast<std::uint8_t> (event.data2 & 0xFF);
	if (intervalMs == 0 || !initialised || event.channel == 1)
	{
		MidiEvent immediate = event;
		immediate.channel = 0;
		pipeline.emit (immediate);
		currentValue = targetValue = value;
		sampleCounter = samplesPerStep = 0;
		direction = 0;
		moving = false;
		initialised = true;
		return;
	}

	targetValue = value;
	direction = value > currentValue ? 1 : (value < currentValue ? -1 : 0);
	const bool wasMoving = moving;
	moving = direction != 0;
	if (direction == 0)
		sampleCounter = 0;
	else if (!wasMoving)
	{
		sampleCounter = 0;
		samplesPerStep = intervalSamples;
	}
}

void CcSmoother::advanceTo (std::int32_t position, zek::EventPipeline& pipeline) noexcept
{
	if (cursor > position)
		return;
	const std::int32_t samples = position - cursor + 1;
	// Most calls end before the ramp's next step, or with no ramp at all.
	if (!moving || samplesPerStep - sampleCounter > samples)
	{
		sampleCounter += moving ? samples : 0;
		cursor = position + 1;
		return;
	}
	runRamp (position, pipeline);
}

void CcSmoother::runRamp (std::int32_t position, zek::EventPipeline& pipeline) noexcept
{
	// Equivalent to counting one sample at a time, but jumps straight to the
	// sample at which the next step falls.
	while (cursor <= position)
	{
		if (!moving)
		{
			cursor = position + 1;
			return;
		}
		const std::int32_t untilStep = std::max (samplesPerStep - sampleCounter, 1);
		const std::int32_t available = position - cursor + 1;
		if (untilStep > available)
		{
			sampleCounter += available;
			cursor = position + 1;
			return;
		}
		const std::int32_t stepPosition = cursor + untilStep - 1;
		cursor = stepPosition + 1;
		takeStep (stepPosition, pipeline);
	}
}

void CcSmoother::takeStep (std::int32_t position, zek::EventPipeline& pipeline) noexcept
{
	sampleCounter = 0;
	samplesPerStep = intervalSamples;
	std::int32_t next = currentValue + direction * stepAmount;
	if ((direction > 0 && next >= targetValue) || (direction <= 0 && next <= targetValue))
	{
		next = targetValue;
		direction = 0;
		moving = false;
	}
	currentValue = static_cast<std::uint8_t> (next);
	pipeline.emit (MidiEvent {position, 0, MidiEventType::ControlChange, static_cast<std::uint16_t> (targetCc),
	                          static_cast<std::uint16_t> (next), 0, zek::kOriginEventList});
}

} // namespace qen::lumbra
