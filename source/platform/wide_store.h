// Sixteen bytes written in one store. Written in narrower pieces, a record that
// is soon moved whole, as a sort does, is read back wider than it was written,
// and the core waits until the narrow stores have left it.
#pragma once

#include "cpu_features.h"

#include <cstdint>
#include <cstring>

#if ZEK_PLATFORM_SSE2
#include <emmintrin.h>
#endif

namespace zek::platform {

namespace portable {

/** Stores `low` and then `high` at `to`, in the machine's byte order. */
inline void storeWords (void* to, std::uint64_t low, std::uint64_t high) noexcept
{
	const std::uint64_t words[2] = {low, high};
	std::memcpy (to, words, sizeof words);
}

/** Copies 16 bytes (a loop of plain copies would become a call to memmove). */
inline void copy16 (void* to, const void* from) noexcept
{
	std::memcpy (to, from, 16);
}

} // namespace portable

#if ZEK_PLATFORM_SSE2
namespace sse2 {

inline void storeWords (void* to, std::uint64_t low, std::uint64_t high) noexcept
{
	_mm_storeu_si128 (static_cast<__m128i*> (to),
	                  _mm_set_epi64x (static_cast<long long> (high), static_cast<long long> (low)));
}

inline void copy16 (void* to, const void* from) noexcept
{
	_mm_storeu_si128 (static_cast<__m128i*> (to), _mm_loadu_si128 (static_cast<const __m128i*> (from)));
}

} // namespace sse2
#endif

/** Stores `low` and then `high` at `to` in one 16-byte store where the target has one. */
inline void storeWords (void* to, std::uint64_t low, std::uint64_t high) noexcept
{
#if ZEK_PLATFORM_SSE2
	sse2::storeWords (to, low, high);
#else
	portable::storeWords (to, low, high);
#endif
}

/** Copies 16 bytes in one load and one store where the target has them. */
inline void copy16 (void* to, const void* from) noexcept
{
#if ZEK_PLATFORM_SSE2
	sse2::copy16 (to, from);
#else
	portable::copy16 (to, from);
#endif
}

} // namespace zek::platform
