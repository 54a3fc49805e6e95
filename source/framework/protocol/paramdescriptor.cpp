#include "source/framework/protocol/paramdescriptor.h"

#include "source/framework/protocol/midi.h"

#include <cmath>

namespace zek {
namespace {

std::int32_t truncate (double y) noexcept
{
	return static_cast<std::int32_t> (y);
}

// Halves go up for the non-negative values that occur here.
std::int32_t nearest (double y) noexcept
{
	return truncate (y + 0.5);
}

double clamp01 (double x) noexcept
{
	if (!(x > 0.0))
		return 0.0;
	return x > 1.0 ? 1.0 : x;
}

bool textEndsWithZero (const char16_t* text, std::uint32_t length) noexcept
{
	return text != nullptr && text[length] == 0;
}

bool validRange (const ParamDescriptor& d) noexcept
{
	return d.minValue < d.maxValue && d.minValue <= d.defaultValue && d.defaultValue <= d.maxValue;
}

} // namespace

bool isValidDescriptor (const ParamDescriptor& d) noexcept
{
	if (d.titleLength < 1 || d.titleLength > kMaxTitleLength || !textEndsWithZero (d.title, d.titleLength))
		return false;
	if (!textEndsWithZero (d.units, d.unitsLength))
		return false;
	switch (d.kind)
	{
		case ParamKind::Continuous: return validRange (d);
		case ParamKind::Stepped: return d.stepSize > 0.0 && validRange (d);
		case ParamKind::Toggle: return d.defaultValue == 0.0 || d.defaultValue == 1.0;
		case ParamKind::CcNumber:
			return d.ccCatchSlot < kCatchSlotCount && d.defaultValue >= 0.0 && d.defaultValue <= kMaxMidiValue;
	}
	return false;
}

std::int32_t stepCount (const ParamDescriptor& d) noexcept
{
	switch (d.kind)
	{
		case ParamKind::Stepped:
			if (d.maxValue - d.minValue > 0.0 && d.stepSize > 0.0)
				return nearest ((d.maxValue - d.minValue) / d.stepSize);
			return 0;
		case ParamKind::Toggle: return 1;
		case ParamKind::CcNumber: return 127;
		case ParamKind::Continuous: break;
	}
	return 0;
}

double toNormalized (const ParamDescriptor& d, double plain) noexcept
{
	switch (d.kind)
	{
		case ParamKind::Toggle: return plain >= 0.5 ? 1.0 : 0.0;
		case ParamKind::CcNumber: return fromMidiValue (nearestMidiValue (plain));
		case ParamKind::Continuous:
		case ParamKind::Stepped:
		{
			const double span = d.maxValue - d.minValue;
			if (!(span > 0.0))
				return 0.0;
			double x = clamp01 ((plain - d.minValue) / span);
			const std::int32_t n = stepCount (d);
			if (d.kind == ParamKind::Stepped && n > 0)
				x = static_cast<double> (nearest (n * x)) / n;
			return x;
		}
	}
	return 0.0;
}

std::int32_t toPlain (const ParamDescriptor& d, double normalized) noexcept
{
	const double x = clamp01 (normalized);
	switch (d.kind)
	{
		case ParamKind::Continuous: return truncate (d.minValue + (d.maxValue - d.minValue) * x);
		case ParamKind::Stepped:
		{
			const double span = d.maxValue - d.minValue;
			if (!(span > 0.0) || !(d.stepSize > 0.0))
				return truncate (d.minValue);
			const std::int32_t n = nearest (span / d.stepSize);
			if (n <= 0)
				return truncate (d.minValue);
			double v = nearest (n * x) * d.stepSize + d.minValue;
			if (v > d.maxValue)
				v = d.maxValue;
			return truncate (v);
		}
		case ParamKind::Toggle: return x >= 0.5 ? 1 : 0;
		case ParamKind::CcNumber: return toMidiValue (x);
	}
	return truncate (d.minValue);
}

} // namespace zek
