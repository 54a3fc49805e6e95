// The connection-point message that carries a CC map from the controller to the
// processor: message ID and the attribute that holds the rows, 8 bytes each,
// little-endian, back to back. Both halves include this; neither includes the other.
#pragma once

#include <cstddef>

namespace zek {

inline constexpr const char* kCcMapMessageId = "zek.cc.map";
inline constexpr const char* kCcMapRowsAttribute = "rows";
inline constexpr std::size_t kCcMapRowBytes = 8;

} // namespace zek
