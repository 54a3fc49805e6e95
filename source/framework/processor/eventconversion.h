// Conversions between VST 3 events and the pipeline's MIDI events, and from a
// MIDI-carrying parameter point to an event. Defined here, in the header,
// because the pipeline converts every event of a block.
#pragma once

#include "source/framework/protocol/hiddenparams.h"
#include "source/framework/processor/midievent.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <limits>
#include <cstddef>
#include <utility>

namespace zek {
namespace conversion {

/** A MIDI key: a pitch outside 0..127 names no note and is dropped rather than clamped. */
inline bool isKey (Steinberg::int16 pitch) noexcept
{
	return pitch >= 0 && pitch <= 127;
}

inline std::uint16_t unitToRange (double value, std::uint16_t top) noexcept
{
	if (!(value > 0.0))
		return 0;
	if (value >= 1.0)
		return top;
	return static_cast<std::uint16_t> (value * top + 0.5);
}

inline MidiEvent makeEvent (std::int32_t offset, std::uint8_t channel, MidiEventType type, std::uint16_t data1,
                            std::uint16_t data2, std::uint8_t origin) noexcept
{
	return MidiEvent {offset, channel, type, data1, data2, 0, origin};
}

} // namespace conversion

/** A 0..1 velocity or pressure as a 7-bit MIDI value, computed in single precision:
    0 for values not above 0, 65535 at most, else the nearest. A value that is not
    a finite number counts as no velocity at all. */
inline std::uint16_t velocityToMidi (float value) noexcept
{
	if (!(value < std::numeric_limits<float>::infinity ()))
		return 0;
	// maxss returns its second operand when either is NaN; -inf becomes 0 as well.
	const __m128 y = _mm_set_ss (value * 127.0f);
	const __m128 bounded = _mm_min_ss (_mm_max_ss (y, _mm_setzero_ps ()), _mm_set_ss (65535.0f));
	return static_cast<std::uint16_t> (_mm_cvtt_ss2si (_mm_add_ss (bounded, _mm_set_ss (0.5f))));
}

/** A host event as a MIDI event at `sampleOffset`; false for the types the pipeline
    does not take, for keys outside 0..127 and for channels above 15 (the channel
    counts as a 16-bit unsigned number). */
inline bool readHostEvent (const Steinberg::Vst::Event& e, std::int32_t sampleOffset, MidiEvent& out) noexcept
{
	using Steinberg::Vst::Event;
	MidiEventType type;
	Steinberg::int16 channel;
	Steinberg::int16 pitch;
	float level;
	switch (e.type)
	{
		case Event::kNoteOnEvent:
			type = MidiEventType::NoteOn;
			channel = e.noteOn.channel;
			pitch = e.noteOn.pitch;
			level = e.noteOn.velocity;
			break;
		case Event::kNoteOffEvent:
			type = MidiEventType::NoteOff;
			channel = e.noteOff.channel;
			pitch = e.noteOff.pitch;
			level = e.noteOff.velocity;
			break;
		case Event::kPolyPressureEvent:
			type = MidiEventType::PolyPressure;
			channel = e.polyPressure.channel;
			pitch = e.polyPressure.pitch;
			level = e.polyPressure.pressure;
			break;
		default: return false;
	}
	if (static_cast<std::uint16_t> (channel) > kMaxMidiChannel || !conversion::isKey (pitch))
		return false;
	out = conversion::makeEvent (sampleOffset, static_cast<std::uint8_t> (channel), type,
	                             static_cast<std::uint16_t> (pitch), velocityToMidi (level), kOriginEventList);
	return true;
}

/** A point of a parameter that carries a route: a control change, channel pressure or bend. */
inline MidiEvent fromRoutePoint (MidiRoute route, double value, std::int32_t sampleOffset) noexcept
{
	using conversion::makeEvent;
	switch (route.controller)
	{
		case kControllerPitchBend:
			return makeEvent (sampleOffset, route.channel, MidiEventType::PitchBend,
			                  toMidiValue (value, kMaxPitchBendValue), 0, kOriginParameter);
		case kControllerChannelPressure:
			return makeEvent (sampleOffset, route.channel, MidiEventType::ChannelPressure, toMidiValue (value), 0,
			                  kOriginParameter);
		default:
			return makeEvent (sampleOffset, route.channel, MidiEventType::ControlChange, route.controller,
			                  toMidiValue (value), kOriginParameter);
	}
}

namespace conversion {

/** Every field of each type's host event that does not depend on the MIDI event. */
inline std::array<Steinberg::Vst::Event, kLastMidiEventType + 1> hostEventTemplates () noexcept
{
	using namespace Steinberg::Vst;
	std::array<Event, kLastMidiEventType + 1> templates {};
	for (Event& e : templates)
		e = Event {};
	templates[static_cast<std::size_t> (MidiEventType::NoteOff)].type = Event::kNoteOffEvent;
	templates[static_cast<std::size_t> (MidiEventType::NoteOff)].noteOff.noteId = -1;
	templates[static_cast<std::size_t> (MidiEventType::NoteOn)].type = Event::kNoteOnEvent;
	templates[static_cast<std::size_t> (MidiEventType::NoteOn)].noteOn.noteId = -1;
	templates[static_cast<std::size_t> (MidiEventType::PolyPressure)].type = Event::kPolyPressureEvent;
	templates[static_cast<std::size_t> (MidiEventType::PolyPressure)].polyPressure.noteId = -1;
	const std::pair<MidiEventType, std::uint8_t> legacy[] = {{MidiEventType::ControlChange, 0},
	                                                         {MidiEventType::ProgramChange, kCtrlProgramChange},
	                                                         {MidiEventType::ChannelPressure, kAfterTouch},
	                                                         {MidiEventType::PitchBend, kPitchBend}};
	for (const auto& [type, number] : legacy)
	{
		Event& e = templates[static_cast<std::size_t> (type)];
		e.type = Event::kLegacyMIDICCOutEvent;
		e.midiCCOut.controlNumber = number;
	}
	return templates;
}

inline const std::array<Steinberg::Vst::Event, kLastMidiEventType + 1> kHostEventTemplates = hostEventTemplates ();

/** data2 / 127 in single precision, for the 7-bit values a valid event carries. */
constexpr std::array<float, 128> levels () noexcept
{
	std::array<float, 128> table {};
	for (std::size_t v = 0; v < table.size (); ++v)
		table[v] = static_cast<float> (v) / 127.0f;
	return table;
}

inline constexpr std::array<float, 128> kLevels = levels ();

} // namespace conversion

/** A MIDI event as the VST 3 event the host expects on the output bus, written
    over `e`. The event's type, channel, key or controller and values are valid
    already, except that a note's velocity or pressure may be read above 127 from
    a host's level above 1: it leaves as 1. */
inline void writeHostEvent (const MidiEvent& m, Steinberg::Vst::Event& e) noexcept
{
	using Steinberg::int16;
	using Steinberg::int8;
	e = conversion::kHostEventTemplates[static_cast<std::size_t> (m.type)];
	e.sampleOffset = m.sampleOffset;
	const auto channel = static_cast<int16> (m.channel);
	const auto pitch = static_cast<int16> (m.data1);
	const float level = conversion::kLevels[std::min<std::uint16_t> (m.data2, kMaxMidiValue)];
	switch (m.type)
	{
		case MidiEventType::NoteOff:
			e.noteOff.channel = channel;
			e.noteOff.pitch = pitch;
			e.noteOff.velocity = level;
			break;
		case MidiEventType::NoteOn:
			e.noteOn.channel = channel;
			e.noteOn.pitch = pitch;
			e.noteOn.velocity = level;
			break;
		case MidiEventType::PolyPressure:
			e.polyPressure.channel = channel;
			e.polyPressure.pitch = pitch;
			e.polyPressure.pressure = level;
			break;
		case MidiEventType::ControlChange:
			e.midiCCOut.controlNumber = static_cast<std::uint8_t> (m.data1);
			e.midiCCOut.channel = static_cast<int8> (m.channel);
			e.midiCCOut.value = static_cast<int8> (m.data2);
			break;
		case MidiEventType::ProgramChange:
		case MidiEventType::ChannelPressure:
			e.midiCCOut.channel = static_cast<int8> (m.channel);
			e.midiCCOut.value = static_cast<int8> (m.data1);
			break;
		case MidiEventType::PitchBend:
			e.midiCCOut.channel = static_cast<int8> (m.channel);
			e.midiCCOut.value = static_cast<int8> (m.data1 & 0x7F);
			e.midiCCOut.value2 = static_cast<int8> ((m.data1 >> 7) & 0x7F);
			break;
	}
}

} // namespace zek
