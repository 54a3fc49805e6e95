// The record that describes one product parameter, and the conversions between
// its plain and normalized (0..1) values. Processor, controller and editor all
// work from the same table of these records.
#pragma once

#include "source/framework/protocol/hiddenparams.h"

#include <cstdint>

namespace zek {

enum class ParamKind : std::uint8_t
{
	Continuous = 0, ///< linear between minValue and maxValue
	Stepped = 1,    ///< grid of stepSize from minValue up to maxValue
	Toggle = 2,     ///< off (0) or on (1)
	CcNumber = 3,   ///< MIDI controller number 0..127, normalized = number / 127
};

enum class ParamDelivery : std::uint8_t
{
	SampleAccurate = 0, ///< every change point at its sample position
	PerBlock = 1,       ///< the block's latest point, once, before the block's events
	Resetting = 2,      ///< as SampleAccurate, then the product's processing state is reset if its setting changed
	Trigger = 3,        ///< fires when the value rises from <= 0.5 to > 0.5
};

struct ParamDescriptor
{
	std::uint32_t id;
	const char16_t* title; ///< followed by a zero code unit
	std::uint32_t titleLength;
	const char16_t* units; ///< followed by a zero code unit; may be empty
	std::uint32_t unitsLength;
	ParamKind kind;
	double minValue;
	double maxValue;
	double stepSize;
	double defaultValue;
	ParamDelivery delivery;
	std::uint16_t ccCatchSlot; ///< read only for CcNumber parameters
};

inline constexpr std::uint32_t kMaxTitleLength = 127;

/** Whether a record may be used at all; every consumer checks before it registers one. */
bool isValidDescriptor (const ParamDescriptor& descriptor) noexcept;

std::int32_t stepCount (const ParamDescriptor& descriptor) noexcept;
double toNormalized (const ParamDescriptor& descriptor, double plain) noexcept;
std::int32_t toPlain (const ParamDescriptor& descriptor, double normalized) noexcept;

} // namespace zek
