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

bool DescriptorParameter::fromString (const TChar* string, ParamValue& normalized) const
{
	// Numbers only: anything outside plain ASCII cannot be one.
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
	while (*end == ' ')
		++end;
	if (*end != 0)
		return false;
	normalized = toNormalized (plain);
	return true;
}

} // namespace zek
