// Conversions between VST 3 events and the pipeline's MIDI events, and from a
// MIDI-carrying parameter point to an event. Defined here, in the header,
// because the pipeline converts every event of a block.
#pragma once

#include "source/framework/protocol/hiddenparams.h"
#include "source/framework/processor/midievent.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <cmath>
#include <optional>

namespace zek {
namespace conversion {

/** A note channel as the pipeline keeps it; anything above 255 becomes 255 (and is refused later). */
inline std::uint8_t noteChannel (Steinberg::int16 channel) noexcept
{
	const auto wide = static_cast<std::uint16_t> (channel);
	return static_cast<std::uint8_t> (wide > 255 ? 255 : wide);
}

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

/** A 0..1 velocity or pressure as a 7-bit MIDI value, computed in single precision.
    A value that is not a finite number counts as no velocity at all. */
inline std::uint16_t velocityToMidi (float value) noexcept
{
	const float y = value * 127.0f;
	if (!(y > 0.0f) || !std::isfinite (value))
		return 0;
	if (y >= 65535.0f)
		return 65535;
	return static_cast<std::uint16_t> (y + 0.5f);
}

/** A host event as a MIDI event; none for the types the pipeline does not take
    and for keys outside 0..127. The channel is not checked here: the caller
    refuses channels above 15. */
inline std::optional<MidiEvent> fromHostEvent (const Steinberg::Vst::Event& e) noexcept
{
	using Steinberg::Vst::Event;
	using conversion::isKey;
	using conversion::makeEvent;
	using conversion::noteChannel;
	switch (e.type)
	{
		case Event::kNoteOnEvent:
			if (!isKey (e.noteOn.pitch))
				return std::nullopt;
			return makeEvent (e.sampleOffset, noteChannel (e.noteOn.channel), MidiEventType::NoteOn,
			                  static_cast<std::uint16_t> (e.noteOn.pitch), velocityToMidi (e.noteOn.velocity),
			                  kOriginEventList);
		case Event::kNoteOffEvent:
			if (!isKey (e.noteOff.pitch))
				return std::nullopt;
			return makeEvent (e.sampleOffset, noteChannel (e.noteOff.channel), MidiEventType::NoteOff,
			                  static_cast<std::uint16_t> (e.noteOff.pitch), velocityToMidi (e.noteOff.velocity),
			                  kOriginEventList);
		case Event::kPolyPressureEvent:
			if (!isKey (e.polyPressure.pitch))
				return std::nullopt;
			return makeEvent (e.sampleOffset, noteChannel (e.polyPressure.channel), MidiEventType::PolyPressure,
			                  static_cast<std::uint16_t> (e.polyPressure.pitch),
			                  velocityToMidi (e.polyPressure.pressure), kOriginEventList);
		default: return std::nullopt;
	}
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

/** A MIDI event as the VST 3 event the host expects on the output bus. */
inline Steinberg::Vst::Event toHostEvent (const MidiEvent& m) noexcept
{
	using namespace Steinberg::Vst;
	Event e; // every field the host reads is set below
	e.busIndex = 0;
	e.sampleOffset = m.sampleOffset;
	e.ppqPosition = 0;
	e.flags = 0;
	const auto channel = static_cast<Steinberg::int16> (m.channel);
	const float level = static_cast<float> (m.data2) / 127.0f;
	auto legacyCc = [&] (std::uint8_t number, std::uint16_t value, std::uint16_t value2) {
		e.type = Event::kLegacyMIDICCOutEvent;
		e.midiCCOut.controlNumber = number;
		e.midiCCOut.channel = static_cast<Steinberg::int8> (m.channel);
		e.midiCCOut.value = static_cast<Steinberg::int8> (value);
		e.midiCCOut.value2 = static_cast<Steinberg::int8> (value2);
	};
	switch (m.type)
	{
		case MidiEventType::NoteOff:
			e.type = Event::kNoteOffEvent;
			e.noteOff = {channel, static_cast<Steinberg::int16> (m.data1), level, -1, 0.0f};
			break;
		case MidiEventType::NoteOn:
			e.type = Event::kNoteOnEvent;
			e.noteOn = {channel, static_cast<Steinberg::int16> (m.data1), 0.0f, level, 0, -1};
			break;
		case MidiEventType::PolyPressure:
			e.type = Event::kPolyPressureEvent;
			e.polyPressure = {channel, static_cast<Steinberg::int16> (m.data1), level, -1};
			break;
		case MidiEventType::ControlChange: legacyCc (static_cast<std::uint8_t> (m.data1), m.data2, 0); break;
		case MidiEventType::ProgramChange: legacyCc (kCtrlProgramChange, m.data1, 0); break;
		case MidiEventType::ChannelPressure: legacyCc (kAfterTouch, m.data1, 0); break;
		case MidiEventType::PitchBend: legacyCc (kPitchBend, m.data1 & 0x7F, (m.data1 >> 7) & 0x7F); break;
	}
	return e;
}

} // namespace zek
