// The pipeline's records: one MIDI event, and one timed change of a registered parameter.
#pragma once

#include "source/framework/protocol/midi.h"
#include "source/framework/protocol/paramdescriptor.h"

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

struct ParamChange
{
	std::int32_t sampleOffset;
	std::uint32_t paramId;
	double value; ///< normalized, 0..1
	ParamDelivery delivery;
	std::uint16_t sequence;
};

} // namespace zek
