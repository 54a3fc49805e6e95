// Titles of the hidden MIDI parameters ("Thru CC 7 ch 1", "CC Catch s0 ch1").
// Written straight into the UTF-16 title field: a host scanning the list asks for
// 2080 of them at a time, so they skip printf and the 8-bit detour.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <cstdint>

namespace zek {

/** "Thru CC c ch n", "Thru Pressure ch n" or "Thru PitchBend ch n" (n = channel + 1). */
void formatThruTitle (Steinberg::Vst::String128 title, std::uint16_t controller, std::uint8_t channel) noexcept;

/** "CC Catch s<slot> ch<channel + 1>". */
void formatCatchTitle (Steinberg::Vst::String128 title, std::uint32_t slot, std::uint8_t channel) noexcept;

} // namespace zek
