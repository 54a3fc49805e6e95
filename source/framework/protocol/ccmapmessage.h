// The connection-point message that carries a CC map from the controller to the
// processor: message ID, the attribute that holds the rows (8 bytes each,
// little-endian, back to back), the row itself and the one codec of the rows.
// Both halves include this; neither includes the other.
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
	std::uint8_t channel;     ///< 0..15
	std::uint8_t reserved;    ///< 0
	std::uint16_t controller; ///< 0..129 (128 channel pressure, 129 pitch bend)
};
static_assert (sizeof (CcMapRow) == kCcMapRowBytes, "CC-map rows are 8 bytes on the wire");

/** Any thread. Writes `count` rows to `bytes` (room for count * kCcMapRowBytes),
    the reserved byte as 0. */
void encodeCcMapRows (const CcMapRow* rows, std::size_t count, unsigned char* bytes) noexcept;

/** Any thread. Reads the whole rows of a payload of `size` bytes, at most `capacity`
    of them; bytes beyond the last whole row are ignored. The number of rows read;
    0 for no payload. */
std::size_t decodeCcMapRows (const void* bytes, std::size_t size, CcMapRow* rows, std::size_t capacity) noexcept;

} // namespace zek
