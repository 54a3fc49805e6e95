// IDs of the hidden parameters that carry MIDI: thru parameters name a
// controller and channel directly, catch parameters a catch slot and channel.
#pragma once

#include "source/framework/protocol/midi.h"

#include <cstdint>

namespace zek {

/** Slots of controllers a product picks, each with a parameter for every channel. */
inline constexpr std::uint16_t kCatchSlotCount = 8;

/** Within both ranges the channel is the low part of the ID, so each controller or slot spans
    one ID per channel. */
inline constexpr std::uint32_t kCatchParamBase = 0x10000;
inline constexpr std::uint32_t kCatchParamCount = kCatchSlotCount * kMidiChannelCount;
inline constexpr std::uint32_t kCatchParamLast = kCatchParamBase + kCatchParamCount - 1;
inline constexpr std::uint32_t kThruParamBase = 0x20000;
inline constexpr std::uint32_t kThruParamCount = kControllerCount * kMidiChannelCount;
inline constexpr std::uint32_t kThruParamLast = kThruParamBase + kThruParamCount - 1;

constexpr bool isThruParamId (std::uint32_t id) noexcept
{
	return id >= kThruParamBase && id <= kThruParamLast;
}

constexpr bool isCatchParamId (std::uint32_t id) noexcept
{
	return id >= kCatchParamBase && id <= kCatchParamLast;
}

constexpr bool isHiddenParamId (std::uint32_t id) noexcept
{
	return isThruParamId (id) || isCatchParamId (id);
}

constexpr std::uint32_t thruParamId (std::uint16_t controller, std::uint8_t channel) noexcept
{
	return kThruParamBase + controller * std::uint32_t {kMidiChannelCount} + channel;
}

constexpr std::uint32_t catchParamId (std::uint32_t slot, std::uint8_t channel) noexcept
{
	return kCatchParamBase + slot * kMidiChannelCount + channel;
}

/** A MIDI destination: channel 0..15, controller 0..129. */
struct MidiRoute
{
	std::uint8_t channel;
	std::uint16_t controller;
};

constexpr MidiRoute decodeThruParamId (std::uint32_t id) noexcept
{
	const std::uint32_t offset = id - kThruParamBase;
	return {static_cast<std::uint8_t> (offset % kMidiChannelCount),
	        static_cast<std::uint16_t> (offset / kMidiChannelCount)};
}

} // namespace zek
