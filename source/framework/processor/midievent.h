// The pipeline's records: one MIDI event, and one timed change of a registered parameter.
#pragma once

#include "source/framework/protocol/midi.h"
#include "source/framework/protocol/paramdescriptor.h"
#include "source/platform/wide_store.h"

#include <cstddef>
#include <cstdint>

namespace zek {

enum class MidiEventType : std::uint8_t
{
	NoteOff = 0,
	NoteOn = 1,
	PolyPressure = 2,
	ControlChange = 3,
	ProgramChange = 4,
	ChannelPressure = 5,
	PitchBend = 6,
};

inline constexpr std::uint8_t kLastMidiEventType = 6;

/** Where an event came from; at equal positions, parameter-borne MIDI comes first. */
enum : std::uint8_t
{
	kOriginParameter = 0,
	kOriginEventList = 1,
};

struct MidiEvent
{
	std::int32_t sampleOffset;
	std::uint8_t channel; ///< 0..15
	MidiEventType type;
	std::uint16_t data1;    ///< key, controller, program, pressure or 14-bit bend
	std::uint16_t data2;    ///< velocity, poly pressure or controller value; else 0
	std::uint16_t sequence; ///< place in which it was added to its list this block
	std::uint8_t origin;
};

/** An event's 16 bytes as two words, in the layout of MidiEvent. */
struct PackedMidiEvent
{
	static constexpr unsigned kChannelShift = 32;  ///< in low
	static constexpr unsigned kTypeShift = 40;     ///< in low
	static constexpr unsigned kData1Shift = 48;    ///< in low
	static constexpr unsigned kSequenceShift = 16; ///< in high, above data2
	static constexpr unsigned kOriginShift = 32;   ///< in high

	std::uint64_t low;  ///< position, channel, type, data1
	std::uint64_t high; ///< data2, sequence, origin

	std::int32_t sampleOffset () const noexcept { return static_cast<std::int32_t> (static_cast<std::uint32_t> (low)); }
	std::uint8_t origin () const noexcept { return static_cast<std::uint8_t> (high >> kOriginShift); }
};

inline PackedMidiEvent pack (const MidiEvent& e) noexcept
{
	static_assert (sizeof (MidiEvent) == 16 && offsetof (MidiEvent, channel) == 4 && offsetof (MidiEvent, type) == 5 &&
	                   offsetof (MidiEvent, data1) == 6 && offsetof (MidiEvent, data2) == 8 &&
	                   offsetof (MidiEvent, sequence) == 10 && offsetof (MidiEvent, origin) == 12,
	               "the words follow this layout");
	using P = PackedMidiEvent;
	return {std::uint64_t {static_cast<std::uint32_t> (e.sampleOffset)} |
	            std::uint64_t {e.channel} << P::kChannelShift |
	            std::uint64_t {static_cast<std::uint8_t> (e.type)} << P::kTypeShift |
	            std::uint64_t {e.data1} << P::kData1Shift,
	        std::uint64_t {e.data2} | std::uint64_t {e.sequence} << P::kSequenceShift |
	            std::uint64_t {e.origin} << P::kOriginShift};
}

/** Stores an event in one 16-byte store. Stored field by field (or word by word),
    an event that is soon moved whole, as a sort does, is read back wider than it
    was written, and the core waits until the narrow stores have left it. */
inline void storeWhole (MidiEvent& to, PackedMidiEvent e) noexcept
{
	platform::storeWords (&to, e.low, e.high);
}

inline void storeWhole (MidiEvent& to, const MidiEvent& e) noexcept
{
	storeWhole (to, pack (e));
}

/** Copies an event in one 16-byte load and store (a loop of plain copies would
    become a call to memmove). */
inline void copyWhole (MidiEvent& to, const MidiEvent& from) noexcept
{
	platform::copy16 (&to, &from);
}

struct ParamChange
{
	std::int32_t sampleOffset;
	std::uint32_t paramId;
	double value; ///< normalized, 0..1
	ParamDelivery delivery;
	std::uint16_t sequence;
};

} // namespace zek
