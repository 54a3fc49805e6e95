#include "source/framework/controller/parametertext.h"

#include "source/framework/protocol/paramdescriptor.h"

namespace zek {

// TChar is char16_t on Linux and wchar_t on Windows: both hold UTF-16 code units,
// so texts are copied into the SDK's fields unit by unit.
static_assert (sizeof (Steinberg::Vst::TChar) == sizeof (char16_t), "parameter texts are UTF-16 code units");

void copyParameterText (Steinberg::Vst::String128 field, const char16_t* text, std::uint32_t length) noexcept
{
	std::uint32_t i = 0;
	for (; i < length && i < kMaxTitleLength && text[i] != 0; ++i)
		field[i] = static_cast<Steinberg::Vst::TChar> (text[i]);
	field[i] = 0;
}

} // namespace zek
