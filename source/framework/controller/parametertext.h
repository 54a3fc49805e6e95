// Descriptor and product texts copied into the SDK's fixed UTF-16 fields.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <cstdint>

namespace zek {

/** Copies at most `length` code units of `text` (stopping at a zero, and at the
    field's 127) and terminates the field. */
void copyParameterText (Steinberg::Vst::String128 field, const char16_t* text, std::uint32_t length) noexcept;

} // namespace zek
