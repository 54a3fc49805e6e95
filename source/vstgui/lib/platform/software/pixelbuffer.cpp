#include "pixelbuffer.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

PixelBuffer::PixelBuffer (int32_t width, int32_t height)
{
	resize (width, height);
}

void PixelBuffer::resize (int32_t newWidth, int32_t newHeight)
{
	const int32_t w = std::max (newWidth, 0);
	const int32_t h = std::max (newHeight, 0);
	// The new size is taken only once its pixels exist: a size that cannot be
	// allocated leaves the buffer as it was, and drawing stays inside it.
	std::vector<uint32_t> resized (static_cast<std::size_t> (w) * static_cast<std::size_t> (h), 0u);
	pixels.swap (resized);
	width = w;
	height = h;
}

void PixelBuffer::clear ()
{
	std::fill (pixels.begin (), pixels.end (), 0u);
}

CColor PixelBuffer::getPixel (int32_t x, int32_t y) const
{
	if (x < 0 || y < 0 || x >= width || y >= height)
		return {0, 0, 0, 0};
	const uint32_t p = row (y)[x];
	const uint32_t a = p >> 24;
	if (a == 0)
		return {0, 0, 0, 0};
	auto unpremultiply = [a] (uint32_t c) {
		return static_cast<uint8_t> (std::min<uint32_t> (255u, (c * 255u + a / 2u) / a));
	};
	return {unpremultiply ((p >> 16) & 0xFFu), unpremultiply ((p >> 8) & 0xFFu), unpremultiply (p & 0xFFu),
	        static_cast<uint8_t> (a)};
}

void PixelBuffer::blend (int32_t x, int32_t y, const CColor& color, float coverage)
{
	if (x < 0 || y < 0 || x >= width || y >= height || !(coverage > 0.f))
		return;
	const float alpha = std::min (coverage, 1.f) * (static_cast<float> (color.alpha) / 255.f);
	if (alpha <= 0.f)
		return;
	uint32_t& p = row (y)[x];
	const float keep = 1.f - alpha;
	auto channel = [&] (uint32_t dst, uint8_t src) {
		return static_cast<uint32_t> (std::lround (static_cast<float> (src) * alpha + static_cast<float> (dst) * keep));
	};
	const uint32_t a = static_cast<uint32_t> (std::lround (255.f * alpha + static_cast<float> (p >> 24) * keep));
	const uint32_t r = channel ((p >> 16) & 0xFFu, color.red);
	const uint32_t g = channel ((p >> 8) & 0xFFu, color.green);
	const uint32_t b = channel (p & 0xFFu, color.blue);
	p = (std::min (a, 255u) << 24) | (std::min (r, 255u) << 16) | (std::min (g, 255u) << 8) | std::min (b, 255u);
}

} // namespace VSTGUI
