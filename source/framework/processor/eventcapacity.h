// The capacity rule of both event lists: an event is refused when the list is
// full; the last places are kept for note-offs and the all-off controllers, so
// those still arrive when a block is flooded.
#pragma once

#include "source/framework/protocol/capacities.h"
#include "source/framework/protocol/midi.h"
#include "source/framework/processor/midievent.h"

#include <cstddef>

namespace zek {

/** Whether an event may take one of the places kept back in a nearly full list. */
constexpr bool mayUseReservedPlace (MidiEventType type, std::uint16_t data1) noexcept
{
	if (type == MidiEventType::NoteOff)
		return true;
	return type == MidiEventType::ControlChange && (data1 == kAllSoundOff || data1 == kAllNotesOff);
}

/** Whether a list holding `count` events still takes an event of this kind. */
constexpr bool listAccepts (std::size_t count, MidiEventType type, std::uint16_t data1) noexcept
{
	if (count < kMaxEvents - kReservedEventPlaces)
		return true;
	return count < kMaxEvents && mayUseReservedPlace (type, data1);
}

/** The count below which a list still takes an event of this kind. */
constexpr std::size_t listLimit (MidiEventType type, std::uint16_t data1) noexcept
{
	return mayUseReservedPlace (type, data1) ? kMaxEvents : kMaxEvents - kReservedEventPlaces;
}

} // namespace zek
