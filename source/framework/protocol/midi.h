// MIDI as both sides of the framework count it: channels, the controller numbers
// a host maps (0..127 control changes, then channel pressure and pitch bend), the
// controllers that silence a synthesiser, and the one rule between normalized
// parameter values (0..1) and MIDI values.
#pragma once

#include <cstdint>

namespace zek {

inline constexpr std::uint8_t kMidiChannelCount = 16;
inline constexpr std::uint8_t kMaxMidiChannel = kMidiChannelCount - 1;

/** Largest 7-bit value: velocities, pressures, controller numbers and values. */
inline constexpr std::uint16_t kMaxMidiValue = 127;
/** Largest 14-bit pitch-bend value; 8192 is the centre. */
inline constexpr std::uint16_t kMaxPitchBendValue = 16383;

inline constexpr std::uint16_t kControllerChannelPressure = 128;
inline constexpr std::uint16_t kControllerPitchBend = 129;
inline constexpr std::uint16_t kControllerCount = 130;

inline constexpr std::uint16_t kAllSoundOff = 120;
inline constexpr std::uint16_t kAllNotesOff = 123;

/** The nearest MIDI value 0..top to `value` on that scale; NaN and values below 0 give 0. */
constexpr std::uint16_t nearestMidiValue (double value, std::uint16_t top = kMaxMidiValue) noexcept
{
	if (!(value > 0.0))
		return 0;
	if (value >= top)
		return top;
	return static_cast<std::uint16_t> (value + 0.5);
}

/** A normalized value as the nearest MIDI value 0..top; NaN gives 0. */
constexpr std::uint16_t toMidiValue (double normalized, std::uint16_t top = kMaxMidiValue) noexcept
{
	return nearestMidiValue (normalized * top, top);
}

/** A 7-bit MIDI value as a normalized value. */
constexpr double fromMidiValue (std::uint16_t value) noexcept
{
	return value / static_cast<double> (kMaxMidiValue);
}

} // namespace zek
