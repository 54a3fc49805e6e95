// The nearest whole number to a scaled value within 0..top, as every conversion
// of an event's level to MIDI needs it: SSE2's minimum and maximum do it without
// a branch, and the portable path gives the same results on other targets.
#pragma once

#include "cpu_features.h"

#include <cstdint>

#if ZEK_PLATFORM_SSE2
#include <emmintrin.h>
#endif

namespace zek::platform {

namespace portable {

/** truncate (min (max (value · scale, 0), top) + 0.5), in single precision: NaN and
    values not above 0 give 0, +infinity gives top. `top` is below 2^31. */
inline std::int32_t nearestInRange (const float& value, float scale, float top) noexcept
{
	const float scaled = value * scale;
	// The comparisons of maxss and minss: NaN fails the first and becomes 0.
	const float low = scaled > 0.0f ? scaled : 0.0f;
	const float bounded = low < top ? low : top;
	return static_cast<std::int32_t> (bounded + 0.5f);
}

/** As above, in double precision. */
inline std::int32_t nearestInRange (double value, double scale, double top) noexcept
{
	const double scaled = value * scale;
	const double low = scaled > 0.0 ? scaled : 0.0;
	const double bounded = low < top ? low : top;
	return static_cast<std::int32_t> (bounded + 0.5);
}

} // namespace portable

#if ZEK_PLATFORM_SSE2
namespace sse2 {

inline std::int32_t nearestInRange (const float& value, float scale, float top) noexcept
{
	// Loaded straight into a vector register: a float read as a scalar first is
	// moved out and back to clear the rest of the register.
	const __m128 scaled = _mm_mul_ss (_mm_load_ss (&value), _mm_set_ss (scale));
	// maxss returns its second operand when either is NaN, so NaN becomes 0.
	const __m128 bounded = _mm_min_ss (_mm_max_ss (scaled, _mm_setzero_ps ()), _mm_set_ss (top));
	return _mm_cvtt_ss2si (_mm_add_ss (bounded, _mm_set_ss (0.5f)));
}

inline std::int32_t nearestInRange (double value, double scale, double top) noexcept
{
	const __m128d scaled = _mm_mul_sd (_mm_set_sd (value), _mm_set_sd (scale));
	const __m128d bounded = _mm_min_sd (_mm_max_sd (scaled, _mm_setzero_pd ()), _mm_set_sd (top));
	return _mm_cvttsd_si32 (_mm_add_sd (bounded, _mm_set_sd (0.5)));
}

} // namespace sse2
#endif

/** truncate (min (max (value · scale, 0), top) + 0.5) in the value's precision,
    without a branch where the target allows: NaN gives 0. */
inline std::int32_t nearestInRange (const float& value, float scale, float top) noexcept
{
#if ZEK_PLATFORM_SSE2
	return sse2::nearestInRange (value, scale, top);
#else
	return portable::nearestInRange (value, scale, top);
#endif
}

inline std::int32_t nearestInRange (double value, double scale, double top) noexcept
{
#if ZEK_PLATFORM_SSE2
	return sse2::nearestInRange (value, scale, top);
#else
	return portable::nearestInRange (value, scale, top);
#endif
}

} // namespace zek::platform
