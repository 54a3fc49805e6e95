// The connection-point message that carries a CC map from the controller to the
// processor: message ID, the attribute that holds the rows (8 bytes each,
// little-endian, back to back) and the row itself. Both halves include this;
// neither includes the other.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zek {

inline constexpr const char* kCcMapMessageId = "zek.cc.map";
inline constexpr const char* kCcMapRowsAttribute = "rows";
inline constexpr std::size_t kCcMapRowBytes = 8;

/** One route: changes of `paramId` carry this controller on this channel. */
struct CcMapRow
{
	std::uint32_t paramId;
	std::uint8_t channel;    ///< 0..15
	std::uint8_t reserved;   ///< 0
	std::uint16_t controller; ///< 0..129 (128 channel pressure, 129 pitch bend)
};
static_assert (sizeof (CcMapRow) == kCcMapRowBytes, "CC-map rows are 8 bytes on the wire");

} // namespace zek
