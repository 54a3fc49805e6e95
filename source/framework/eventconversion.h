// Conversions between VST 3 events and the pipeline's MIDI events, and from a
// MIDI-carrying parameter point to an event.
#pragma once

#include "hiddenparams.h"
#include "midievent.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <optional>

namespace zek {

/** A host event as a MIDI event; none for the types the pipeline does not take.
    The channel is not checked here: the caller refuses channels above 15. */
std::optional<MidiEvent> fromHostEvent (const Steinberg::Vst::Event& event) noexcept;

/** A MIDI event as the VST 3 event the host expects on the output bus. */
Steinberg::Vst::Event toHostEvent (const MidiEvent& event) noexcept;

/** A point of a parameter that carries a route: a control change, channel pressure or bend. */
MidiEvent fromRoutePoint (MidiRoute route, double value, std::int32_t sampleOffset) noexcept;

/** A 0..1 velocity or pressure as a 7-bit MIDI value, computed in single precision. */
std::uint16_t velocityToMidi (float value) noexcept;

} // namespace zek
