// A 32-bit pixel surface: premultiplied alpha, 0xAARRGGBB per pixel (bytes
// B, G, R, A in memory on little-endian machines), rows top to bottom. A
// window only has to blit it.
#pragma once

#include "../../ccolor.h"

#include <cstdint>
#include <vector>

namespace VSTGUI {

class PixelBuffer
{
public:
	PixelBuffer () = default;
	PixelBuffer (int32_t width, int32_t height);

	/** Cleared to transparent at the new size; throws (and keeps the old size and pixels) when it cannot be allocated. */
	void resize (int32_t width, int32_t height);
	void clear ();
	int32_t getWidth () const { return width; }
	int32_t getHeight () const { return height; }
	uint32_t* row (int32_t y) { return pixels.data () + static_cast<std::size_t> (y) * static_cast<std::size_t> (width); }
	const uint32_t* row (int32_t y) const
	{
		return pixels.data () + static_cast<std::size_t> (y) * static_cast<std::size_t> (width);
	}
	const uint32_t* data () const { return pixels.data (); }

	/** The pixel at (x, y) as a straight (not premultiplied) colour; transparent outside. */
	CColor getPixel (int32_t x, int32_t y) const;
	/** Blends `color` over the pixel with the extra opacity `coverage` (0..1). */
	void blend (int32_t x, int32_t y, const CColor& color, float coverage);

private:
	int32_t width {0};
	int32_t height {0};
	std::vector<uint32_t> pixels;
};

} // namespace VSTGUI
