// IDs of the hidden parameters that carry MIDI: thru parameters name a
// controller and channel directly, catch parameters a catch slot and channel.
#pragma once

#include "source/framework/protocol/midi.h"

#include <cstdint>

namespace zek {

inline constexpr std::uint32_t kCatchParamBase = 0x10000;
inline constexpr std::uint32_t kCatchParamLast = 0x1007F;
inline constexpr std::uint32_t kThruParamBase = 0x20000;
inline constexpr std::uint32_t kThruParamLast = 0x2081F;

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
	return kThruParamBase + controller * 16u + channel;
}

constexpr std::uint32_t catchParamId (std::uint32_t slot, std::uint8_t channel) noexcept
{
	return kCatchParamBase + slot * 16u + channel;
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
	return {static_cast<std::uint8_t> (offset & 0xF), static_cast<std::uint16_t> (offset >> 4)};
}

} // namespace zek
