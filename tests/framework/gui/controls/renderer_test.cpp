#include "source/framework/gui/controls/drawing.h"
#include "source/framework/gui/controls/palette.h"
#include "source/framework/gui/controls/vectorlabel.h"
#include "vstgui/lib/platform/software/pngwriter.h"
#include "vstgui/lib/platform/software/softwaredrawcontext.h"
#include "vstgui/lib/platform/software/softwareplatformfactory.h"

#include "guitestsupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace zek::gui::test {
namespace {

using namespace VSTGUI;

const CColor kRed {200, 40, 30, 255};

class Renderer : public ::testing::Test
{
protected:
	PixelBuffer buffer {40, 40};
	SoftwareDrawContext context {buffer, getSoftwarePlatformFactory ()->getFontRegistry ()};

	uint8_t alphaAt (int x, int y) const { return buffer.getPixel (x, y).alpha; }
};

TEST_F (Renderer, FilledCircleHasItsColourInsideAndNothingOutside)
{
	setAntialiasMode (context);
	fillCircle (context, {20, 20}, 10, kRed);
	EXPECT_EQ (buffer.getPixel (20, 20), kRed);
	EXPECT_EQ (alphaAt (2, 2), 0);
	EXPECT_EQ (alphaAt (20, 31), 0);
	// The edge at 45 degrees crosses pixel (27, 27).
	EXPECT_GT (alphaAt (27, 27), 0);
	EXPECT_LT (alphaAt (27, 27), 255);
}

TEST_F (Renderer, EdgesAreAntiAliasedOnlyInAntiAliasingMode)
{
	setAntialiasMode (context);
	context.setFillColor (kRed);
	context.drawRect ({10.5, 0, 20, 10}, kDrawFilled);
	EXPECT_EQ (alphaAt (9, 5), 0);
	EXPECT_NEAR (alphaAt (10, 5), 128, 2);
	EXPECT_EQ (alphaAt (11, 5), 255);

	context.setDrawMode (kAliasing);
	context.drawRect ({10.5, 20, 20, 30}, kDrawFilled);
	for (int x = 8; x < 22; ++x)
	{
		const auto a = alphaAt (x, 25);
		EXPECT_TRUE (a == 0 || a == 255) << x;
	}
}

TEST_F (Renderer, LineWidthsCoverFractionsOfPixels)
{
	setAntialiasMode (context);
	context.setFrameColor (kRed);
	context.setLineWidth (0.5);
	context.drawLine ({2, 10}, {30, 10});
	EXPECT_NEAR (alphaAt (15, 9), 64, 2);
	EXPECT_NEAR (alphaAt (15, 10), 64, 2);
	EXPECT_EQ (alphaAt (15, 11), 0);

	context.setLineWidth (1);
	context.drawLine ({2, 20.5}, {30, 20.5});
	EXPECT_EQ (alphaAt (15, 20), 255);
	EXPECT_EQ (alphaAt (15, 19), 0);
	EXPECT_EQ (alphaAt (15, 21), 0);
}

TEST_F (Renderer, RoundCapsReachHalfTheWidthBeyondTheEnds)
{
	setAntialiasMode (context);
	context.setFrameColor (kRed);
	context.setLineWidth (4);
	context.drawLine ({10, 10.5}, {20, 10.5});
	EXPECT_EQ (alphaAt (8, 10), 0);

	strokeRoundLine (context, {10, 30.5}, {20, 30.5}, 4, kRed);
	EXPECT_GT (alphaAt (8, 30), 128);
	EXPECT_GT (alphaAt (21, 30), 128);
	EXPECT_EQ (alphaAt (5, 30), 0);
}

TEST_F (Renderer, StrokedPolygonStaysOpenAndStrokedCircleIsARing)
{
	setAntialiasMode (context);
	context.setFrameColor (kRed);
	context.setLineWidth (2);
	context.drawPolygon ({{5, 5}, {35, 5}, {35, 35}}, kDrawStroked);
	EXPECT_EQ (alphaAt (20, 5), 255);
	EXPECT_EQ (alphaAt (35, 20), 255);
	// The closing diagonal would pass through (20, 20).
	EXPECT_EQ (alphaAt (20, 20), 0);

	PixelBuffer ringBuffer (40, 40);
	SoftwareDrawContext ring (ringBuffer, getSoftwarePlatformFactory ()->getFontRegistry ());
	setAntialiasMode (ring);
	strokeCircle (ring, {20, 20}, 10, kRed, 2);
	EXPECT_EQ (ringBuffer.getPixel (20, 20).alpha, 0);
	EXPECT_EQ (ringBuffer.getPixel (20, 10).alpha, 255);
}

TEST_F (Renderer, DrawingStaysInsideTheClip)
{
	setAntialiasMode (context);
	context.setClipRect ({10, 10, 20, 20});
	fillCircle (context, {20, 20}, 15, kRed);
	EXPECT_EQ (alphaAt (15, 15), 255);
	EXPECT_EQ (alphaAt (25, 25), 0);
	EXPECT_EQ (alphaAt (9, 15), 0);
}

TEST_F (Renderer, PngFileHoldsTheBuffer)
{
	fillCircle (context, {20, 20}, 10, kRed);
	const auto path = (std::filesystem::temp_directory_path () / "lumbra_gui_test.png").string ();
	ASSERT_TRUE (writePng (buffer, path));
	std::ifstream in (path, std::ios::binary);
	char signature[8] {};
	in.read (signature, 8);
	EXPECT_EQ (std::string (signature + 1, 3), "PNG");
	std::filesystem::remove (path);
	EXPECT_FALSE (writePng (buffer, "/nonexistent-folder/x.png"));
	EXPECT_FALSE (writePng (PixelBuffer (), path));
}

/** Fills its rectangle and a disc inside it. */
struct Swatch : CView
{
	using CView::CView;
	void draw (CDrawContext* context) override
	{
		context->setDrawMode (kAntiAliasing | kNonIntegralMode);
		context->setFillColor (kRed);
		context->drawRect (getViewSize (), kDrawFilled);
		fillCircle (*context, getViewSize ().getCenter (), 4, kAccentColour);
		setDirty (false);
	}
};

using ZoomedFrame = FrameTest;

TEST_F (ZoomedFrame, ZoomTwoDoublesEveryCoordinate)
{
	frame->setBackgroundColor ({30, 32, 36, 255});
	add (new Swatch (CRect (10, 20, 40, 50)));
	window->renderAll ();
	const PixelBuffer one = window->getBuffer ();
	ASSERT_TRUE (frame->setZoom (2));
	window->renderAll ();
	const PixelBuffer& two = window->getBuffer ();
	ASSERT_EQ (two.getWidth (), 2 * one.getWidth ());
	ASSERT_EQ (two.getHeight (), 2 * one.getHeight ());
	EXPECT_EQ (two.getPixel (2 * 10, 2 * 20), kRed);
	EXPECT_EQ (two.getPixel (2 * 10 - 1, 2 * 20), CColor (30, 32, 36, 255));
	EXPECT_EQ (two.getPixel (2 * 40 - 1, 2 * 50 - 1), kRed);
	EXPECT_EQ (two.getPixel (2 * 40, 2 * 50 - 1), CColor (30, 32, 36, 255));
	// Away from anti-aliased edges each pixel becomes a 2 x 2 block.
	for (int y = 0; y < one.getHeight (); ++y)
		for (int x = 0; x < one.getWidth (); ++x)
		{
			if (one.getPixel (x, y) == kRed || one.getPixel (x, y) == kAccentColour)
			{
				ASSERT_EQ (two.getPixel (2 * x + 1, 2 * y + 1), one.getPixel (x, y)) << x << "," << y;
			}
		}
}

using TextFrame = FrameTest;

TEST_F (TextFrame, TextAppearsInsideItsRectangleOnly)
{
	const CColor background {30, 32, 36, 255};
	frame->setBackgroundColor (background);
	auto* label = add (new VectorLabel (CRect (20, 20, 180, 60), "Lumbra"));
	label->setFontSize (20);
	window->renderAll ();
	const PixelBuffer& b = window->getBuffer ();
	int inside = 0, bright = 0, outside = 0;
	for (int y = 0; y < b.getHeight (); ++y)
		for (int x = 0; x < b.getWidth (); ++x)
		{
			const CColor c = b.getPixel (x, y);
			const bool changed = c != background;
			if (label->getViewSize ().pointInside (CPoint (x, y)))
			{
				inside += changed;
				bright += c.red > 200 && c.green > 200;
			}
			else
				outside += changed;
		}
	EXPECT_GT (inside, 100);
	EXPECT_GT (bright, 20);
	EXPECT_EQ (outside, 0);
}

} // namespace
} // namespace zek::gui::test
