// Values that fuzz inputs name in a few bytes: parameter IDs, sample rates, and
// the product's parameters as its controller lists them.
#pragma once

#include "fuzzinput.h"

#include "pluginterfaces/vst/vsttypes.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace fuzz {

inline constexpr Steinberg::Vst::ParamID kTargetCcId = 100;
inline constexpr Steinberg::Vst::ParamID kIntervalId = 101;
inline constexpr Steinberg::Vst::ParamID kStepId = 102;
inline constexpr Steinberg::Vst::ParamID kProductIds[] = {kTargetCcId, kIntervalId, kStepId};

/** One byte picks the kind: a product parameter, a thru parameter (0x20000 + 2080),
    a catch parameter (0x10000 + 128), or any 32-bit ID from the next four bytes. */
inline Steinberg::Vst::ParamID takeParamId (FuzzInput& in)
{
	switch (in.byte () % 4)
	{
		case 0: return kProductIds[in.byte () % 3];
		case 1: return 0x20000 + in.take<std::uint16_t> () % 2080;
		case 2: return 0x10000 + in.byte () % 128;
		default: return in.take<std::uint32_t> ();
	}
}

/** One byte picks a usual rate, or the next eight bytes are any double. */
inline double takeSampleRate (FuzzInput& in)
{
	constexpr double kRates[] = {44100.0, 48000.0, 96000.0, 192000.0, 8000.0, 22050.0, 1.0, 768000.0};
	const std::uint8_t pick = in.byte ();
	if (pick < std::size (kRates))
		return kRates[pick];
	return in.take<double> ();
}

/** The normalized value a processor's saved state holds for an ID (12-byte header,
    then 12-byte entries of ID and value). */
inline std::optional<double> valueInState (const std::vector<unsigned char>& state, Steinberg::Vst::ParamID id)
{
	for (std::size_t at = 12; at + 12 <= state.size (); at += 12)
	{
		std::uint32_t entryId;
		double value;
		std::memcpy (&entryId, state.data () + at, sizeof entryId);
		std::memcpy (&value, state.data () + at + 4, sizeof value);
		if (entryId == id)
			return value;
	}
	return std::nullopt;
}

} // namespace fuzz
