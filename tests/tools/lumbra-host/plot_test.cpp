// The plot of a small fixed run, read back from its pixels: the output curve
// lies at each value for as long as the value was held, apart from the input's
// steps; the channel-2 value is marked where it was sent, and note-ons are ticks
// where they fall.
#include "runplot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace lumbrahost;
using VSTGUI::CColor;

namespace {

bool near (const CColor& a, const CColor& b)
{
	return std::abs (a.red - b.red) < 40 && std::abs (a.green - b.green) < 40 && std::abs (a.blue - b.blue) < 40 &&
	       a.alpha > 200;
}

class FixedRunPlot : public ::testing::Test
{
protected:
	static void SetUpTestSuite ()
	{
		PlotData data ("fixed run", 11, 4.0);
		data.addInput (0.0, 0);
		data.addInput (1.0, 100);
		// The ramp: up by 10 every 0.1 s from 1.0 s, reaching 100 at 2.0 s.
		data.addOutput (0.0, 0);
		for (int k = 1; k <= 10; ++k)
			data.addOutput (1.0 + 0.1 * k, 10 * k);
		data.addOutput (3.0, 60);
		data.addImmediate (3.0, 60);
		data.addNoteOn (0.5);
		data.addNoteOn (2.5);

		fonts = new VSTGUI::FontRegistry;
		fonts->addFontsInFolder (LUMBRA_FONTS_FOLDER);
		pixels = new VSTGUI::PixelBuffer;
		drawRunPlot (data, *fonts, *pixels);
		seconds = data.axisSeconds ();
	}
	static void TearDownTestSuite ()
	{
		delete pixels;
		delete fonts;
	}

	static int column (double at) { return static_cast<int> (kPlotArea.left + at / seconds * kPlotArea.getWidth ()); }
	static double row (double value) { return kPlotArea.bottom - value / 127.0 * kPlotArea.getHeight (); }

	/** The rows of a column whose pixels have a colour, inside the plot area. */
	static std::vector<int> rowsOf (int x, const CColor& colour)
	{
		std::vector<int> rows;
		for (int y = static_cast<int> (kPlotArea.top); y < static_cast<int> (kPlotArea.bottom); ++y)
			if (near (pixels->getPixel (x, y), colour))
				rows.push_back (y);
		return rows;
	}

	static bool anywhereAround (double x, double y, const CColor& colour)
	{
		for (int dy = -1; dy <= 1; ++dy)
			for (int dx = -1; dx <= 1; ++dx)
				if (near (pixels->getPixel (static_cast<int> (x) + dx, static_cast<int> (y) + dy), colour))
					return true;
		return false;
	}

	static VSTGUI::FontRegistry* fonts;
	static VSTGUI::PixelBuffer* pixels;
	static double seconds;
};

VSTGUI::FontRegistry* FixedRunPlot::fonts = nullptr;
VSTGUI::PixelBuffer* FixedRunPlot::pixels = nullptr;
double FixedRunPlot::seconds = 0;

TEST_F (FixedRunPlot, IsTheSizeOfALaptopWindowAndCoversTheRun)
{
	EXPECT_EQ (pixels->getWidth (), kPlotWidth);
	EXPECT_EQ (pixels->getHeight (), kPlotHeight);
	EXPECT_GE (seconds, 4.0);
	EXPECT_LT (seconds, 5.0);
}

struct Held
{
	double from;
	double to;
	int value;
};

TEST_F (FixedRunPlot, OutputCurveLiesAtEachValueWhileItIsHeld)
{
	std::vector<Held> held = {{0.0, 1.1, 0}};
	for (int k = 1; k < 10; ++k)
		held.push_back ({1.0 + 0.1 * k, 1.1 + 0.1 * k, 10 * k});
	held.push_back ({2.0, 3.0, 100});
	held.push_back ({3.0, 4.0, 60});
	for (const Held& h : held)
	{
		// The middle of the stretch, away from the steps at either end.
		const int x = column ((h.from + h.to) / 2);
		const std::vector<int> rows = rowsOf (x, plotcolours::kOutput);
		ASSERT_FALSE (rows.empty ()) << "no output curve at " << (h.from + h.to) / 2 << " s";
		EXPECT_NEAR (rows.front (), row (h.value), 2.5) << "value " << h.value;
		EXPECT_NEAR (rows.back (), row (h.value), 2.5) << "value " << h.value;
	}
}

// Halfway up the ramp the input has long reached 100: the two curves are apart.
TEST_F (FixedRunPlot, InputStepsStandApartFromTheRamp)
{
	const int x = column (1.45);
	const std::vector<int> input = rowsOf (x, plotcolours::kInput);
	ASSERT_FALSE (input.empty ());
	EXPECT_NEAR ((input.front () + input.back ()) / 2.0, row (100), 2.5);
	EXPECT_TRUE (rowsOf (x, plotcolours::kOutput).front () > row (100) + 40);
}

TEST_F (FixedRunPlot, ChannelTwoValueIsMarkedWhereItWasSent)
{
	EXPECT_TRUE (anywhereAround (column (3.0) - 4, row (60), plotcolours::kImmediate));
	EXPECT_TRUE (anywhereAround (column (3.0) + 4, row (60), plotcolours::kImmediate));
	EXPECT_FALSE (anywhereAround (column (2.5), row (60), plotcolours::kImmediate));
}

TEST_F (FixedRunPlot, NoteOnsAreTicksAtTheirTimes)
{
	for (double seconds : {0.5, 2.5})
		EXPECT_TRUE (anywhereAround (column (seconds), kPlotArea.top + 6, plotcolours::kNoteOn)) << seconds;
	EXPECT_FALSE (anywhereAround (column (1.5), kPlotArea.top + 6, plotcolours::kNoteOn));
}

// A run of a million values keeps a few points a pixel column, and the column still
// shows every value the curve went through there.
TEST (LongRunPlot, KeepsEachColumnsExtentInAFewPoints)
{
	PlotData data ("long run", 11, 100.0);
	for (int i = 0; i < 1000000; ++i)
		data.addOutput (i * 1e-4, i % 2 ? 127 : i % 100);
	EXPECT_LE (data.outputPoints ().size (), 4u * kPlotWidth);
	VSTGUI::FontRegistry fonts;
	VSTGUI::PixelBuffer pixels;
	drawRunPlot (data, fonts, pixels);
	const int x = static_cast<int> (kPlotArea.left + 50.3 / data.axisSeconds () * kPlotArea.getWidth ());
	int top = 0, bottom = 0;
	for (int y = static_cast<int> (kPlotArea.top); y < static_cast<int> (kPlotArea.bottom); ++y)
		if (near (pixels.getPixel (x, y), plotcolours::kOutput))
			(top == 0 ? top : bottom) = y;
	EXPECT_NEAR (top, kPlotArea.top, 3);
	EXPECT_NEAR (bottom, kPlotArea.bottom, 3);
}

} // namespace
