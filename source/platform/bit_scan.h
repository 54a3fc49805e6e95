// The place of the lowest set bit of a word, with the compiler's own instruction
// where it has one and a portable count elsewhere; both give the same answer.
#pragma once

#include <cstdint>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

namespace zek::platform {

namespace portable {

/** The index (0..63) of the lowest set bit of `bits`, which is not 0. */
constexpr unsigned lowestSetBit (std::uint64_t bits) noexcept
{
	// The lowest bit alone, times a de Bruijn sequence: its top six bits are then
	// a different number for each of the 64 places.
	constexpr std::uint64_t kDeBruijn = 0x03F79D71B4CB0A89ull;
	constexpr unsigned char kPlaces[64] = {0,  1,  48, 2,  57, 49, 28, 3,  61, 58, 50, 42, 38, 29, 17, 4,
	                                       62, 55, 59, 36, 53, 51, 43, 22, 45, 39, 33, 30, 24, 18, 12, 5,
	                                       63, 47, 56, 27, 60, 41, 37, 16, 54, 35, 52, 21, 44, 32, 23, 11,
	                                       46, 26, 40, 15, 34, 20, 31, 10, 25, 14, 19, 9,  13, 8,  7,  6};
	return kPlaces[((bits & (~bits + 1)) * kDeBruijn) >> 58];
}

} // namespace portable

#if defined(__GNUC__) || defined(__clang__)
#define ZEK_PLATFORM_BIT_SCAN_INSTRUCTION 1
namespace native {
inline unsigned lowestSetBit (std::uint64_t bits) noexcept
{
	return static_cast<unsigned> (__builtin_ctzll (bits));
}
} // namespace native
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_ARM64))
#define ZEK_PLATFORM_BIT_SCAN_INSTRUCTION 1
namespace native {
inline unsigned lowestSetBit (std::uint64_t bits) noexcept
{
	unsigned long index;
	_BitScanForward64 (&index, bits);
	return static_cast<unsigned> (index);
}
} // namespace native
#else
#define ZEK_PLATFORM_BIT_SCAN_INSTRUCTION 0
#endif

/** The index (0..63) of the lowest set bit of `bits`, which is not 0. */
inline unsigned lowestSetBit (std::uint64_t bits) noexcept
{
#if ZEK_PLATFORM_BIT_SCAN_INSTRUCTION
	return native::lowestSetBit (bits);
#else
	return portable::lowestSetBit (bits);
#endif
}

} // namespace zek::platform
