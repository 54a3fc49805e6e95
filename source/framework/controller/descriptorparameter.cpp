#include "source/framework/controller/descriptorparameter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zek {

using namespace Steinberg;
using namespace Steinberg::Vst;

DescriptorParameter::DescriptorParameter (const ParameterInfo& info, const ParamDescriptor& descriptor)
: Parameter (info), descriptor (descriptor)
{
}

ParamValue DescriptorParameter::toPlain (ParamValue normalized) const
{
	if (descriptor.kind != ParamKind::Continuous)
		return zek::toPlain (descriptor, normalized);
	const ParamValue x = !(normalized > 0.0) ? 0.0 : (normalized > 1.0 ? 1.0 : normalized);
	return descriptor.minValue + (descriptor.maxValue - descriptor.minValue) * x;
}

ParamValue DescriptorParameter::toNormalized (ParamValue plain) const
{
	return zek::toNormalized (descriptor, plain);
}

void DescriptorParameter::toString (ParamValue normalized, String128 string) const
{
	char text[64];
	if (descriptor.kind == ParamKind::Continuous)
		std::snprintf (text, sizeof text, "%.2f", toPlain (normalized));
	else
		std::snprintf (text, sizeof text, "%d", static_cast<int> (toPlain (normalized)));
	int i = 0;
	for (; text[i] != 0; ++i)
		string[i] = static_cast<TChar> (text[i]);
	string[i] = 0;
}

namespace {

char lowerAscii (TChar unit) noexcept
{
	return unit >= 'A' && unit <= 'Z' ? static_cast<char> (unit - 'A' + 'a') : static_cast<char> (unit);
}

/** Skips the parameter's units at `text`, in any letter case; `text` unchanged when they are not there. */
const char* skipUnits (const char* text, const String128 units) noexcept
{
	if (units[0] == 0)
		return text;
	int i = 0;
	for (; units[i] != 0; ++i)
		if (units[i] > 0x7F || text[i] == 0 || lowerAscii (static_cast<TChar> (text[i])) != lowerAscii (units[i]))
			return text;
	return text + i;
}

const char* skipSpaces (const char* text) noexcept
{
	while (*text == ' ')
		++text;
	return text;
}

} // namespace

bool DescriptorParameter::fromString (const TChar* string, ParamValue& normalized) const
{
	// A number, then the units as the host shows them beside it, as users type them:
	// "20", "20 ms", "20ms", "20 MS". Anything outside plain ASCII cannot be either.
	char text[64];
	int i = 0;
	for (; string[i] != 0; ++i)
	{
		if (i == static_cast<int> (sizeof text) - 1 || string[i] > 0x7F)
			return false;
		text[i] = static_cast<char> (string[i]);
	}
	text[i] = 0;
	char* end = nullptr;
	const double plain = std::strtod (text, &end);
	if (end == text || !std::isfinite (plain))
		return false;
	if (*skipSpaces (skipUnits (skipSpaces (end), info.units)) != 0)
		return false;
	normalized = toNormalized (plain);
	return true;
}

} // namespace zek
