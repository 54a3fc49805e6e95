// The pixel surface every frame draws into, when it is asked for a size that
// cannot be allocated: it must keep a size that matches its pixels, or the
// next draw writes far past them.
#include "vstgui/lib/platform/software/pixelbuffer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using VSTGUI::CColor;
using VSTGUI::PixelBuffer;

TEST (PixelBuffer, ASizeThatCannotBeAllocatedLeavesTheBufferAsItWas)
{
	const CColor red {255, 0, 0, 255};
	PixelBuffer buffer (4, 3);
	buffer.blend (1, 1, red, 1.f);

	constexpr int32_t kLargest = std::numeric_limits<int32_t>::max ();
	EXPECT_ANY_THROW (buffer.resize (kLargest, kLargest));
	EXPECT_EQ (buffer.getWidth (), 4);
	EXPECT_EQ (buffer.getHeight (), 3);
	EXPECT_EQ (buffer.getPixel (1, 1), red);

	// Drawing goes on inside the pixels that are there.
	buffer.blend (3, 2, red, 1.f);
	EXPECT_EQ (buffer.getPixel (3, 2), red);
	buffer.resize (2, 2);
	EXPECT_EQ (buffer.getPixel (1, 1), (CColor {0, 0, 0, 0})) << "a resize that works clears";
}

} // namespace
