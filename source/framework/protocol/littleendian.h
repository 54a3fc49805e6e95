// Little-endian fields of the framework's byte formats (state streams, CC-map rows),
// independent of the machine's own byte order.
#pragma once

#include <cstdint>
#include <cstring>

namespace zek::le {

inline std::uint16_t loadU16 (const unsigned char* b) noexcept
{
	return static_cast<std::uint16_t> (b[0] | b[1] << 8);
}

inline std::uint32_t loadU32 (const unsigned char* b) noexcept
{
	return static_cast<std::uint32_t> (b[0]) | static_cast<std::uint32_t> (b[1]) << 8 |
	       static_cast<std::uint32_t> (b[2]) << 16 | static_cast<std::uint32_t> (b[3]) << 24;
}

inline double loadDouble (const unsigned char* b) noexcept
{
	std::uint64_t bits = 0;
	for (int i = 7; i >= 0; --i)
		bits = bits << 8 | b[i];
	double value;
	std::memcpy (&value, &bits, sizeof value);
	return value;
}

inline void storeU16 (unsigned char* b, std::uint16_t v) noexcept
{
	b[0] = static_cast<unsigned char> (v);
	b[1] = static_cast<unsigned char> (v >> 8);
}

inline void storeU32 (unsigned char* b, std::uint32_t v) noexcept
{
	for (int i = 0; i < 4; ++i)
		b[i] = static_cast<unsigned char> (v >> (8 * i));
}

inline void storeDouble (unsigned char* b, double value) noexcept
{
	std::uint64_t bits;
	std::memcpy (&bits, &value, sizeof bits);
	for (int i = 0; i < 8; ++i)
		b[i] = static_cast<unsigned char> (bits >> (8 * i));
}

} // namespace zek::le
