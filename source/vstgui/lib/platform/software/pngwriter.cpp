#include "pngwriter.h"

#include <stb_image_write.h>

#include <vector>

namespace VSTGUI {

bool writePng (const PixelBuffer& buffer, const std::string& path)
{
	const int w = buffer.getWidth (), h = buffer.getHeight ();
	if (w <= 0 || h <= 0)
		return false;
	std::vector<unsigned char> rgba (static_cast<std::size_t> (w) * static_cast<std::size_t> (h) * 4);
	std::size_t i = 0;
	for (int y = 0; y < h; ++y)
		for (int x = 0; x < w; ++x)
		{
			const CColor c = buffer.getPixel (x, y);
			rgba[i++] = c.red;
			rgba[i++] = c.green;
			rgba[i++] = c.blue;
			rgba[i++] = c.alpha;
		}
	return stbi_write_png (path.c_str (), w, h, 4, rgba.data (), w * 4) != 0;
}

} // namespace VSTGUI
