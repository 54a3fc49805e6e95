#include "recordingdrawcontext.h"

#include "source/framework/gui/controls/drawing.h"
#include "source/framework/gui/controls/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zek::gui::test {
namespace {

using namespace VSTGUI;

constexpr double kPi = 3.14159265358979323846;
const CColor kSome {1, 2, 3, 255};

struct ArcCase
{
	double start, end;
	std::size_t segments;
};

class ArcSegments : public ::testing::TestWithParam<ArcCase>
{
};

TEST_P (ArcSegments, AboutOneSegmentPerTwoDegreesAndAtLeastTwo)
{
	const auto& c = GetParam ();
	RecordingDrawContext context;
	strokeArc (context, {50, 50}, 20, c.start, c.end, 5, kSome);
	const auto polygons = context.named ("drawPolygon");
	ASSERT_EQ (polygons.size (), 1u);
	EXPECT_EQ (polygons[0].points.size (), c.segments + 1);
	EXPECT_EQ (polygons[0].mode, kDrawStroked);
}

INSTANTIATE_TEST_SUITE_P (Sweeps, ArcSegments,
                          ::testing::Values (ArcCase {-3 * kPi / 4, 3 * kPi / 4, 135}, // the dial's track
                                             ArcCase {3 * kPi / 4, -3 * kPi / 4, 135}, // reversed
                                             ArcCase {0, 0, 2},                        // zero sweep
                                             ArcCase {0, 0.01, 2}, ArcCase {0, 0.071, 3}));

TEST (StrokeArc, RunsFromLowerLeftOverTheTopToLowerRightWithRoundCaps)
{
	RecordingDrawContext context;
	strokeArc (context, {50, 50}, 20, -3 * kPi / 4, 3 * kPi / 4, 5, kAccentColour);
	const auto polygon = context.named ("drawPolygon").at (0).points;
	const double d = 20 * std::sqrt (0.5);
	EXPECT_NEAR (polygon.front ().x, 50 - d, 1e-9);
	EXPECT_NEAR (polygon.front ().y, 50 + d, 1e-9);
	EXPECT_NEAR (polygon.back ().x, 50 + d, 1e-9);
	EXPECT_NEAR (polygon.back ().y, 50 + d, 1e-9);
	double highest = 1e9;
	for (const auto& p : polygon)
	{
		EXPECT_NEAR (std::hypot (p.x - 50, p.y - 50), 20, 1e-9);
		highest = std::min (highest, p.y);
	}
	EXPECT_NEAR (highest, 30, 0.01) << "over the top";

	EXPECT_EQ (context.named ("setFrameColor").at (0).colour, kAccentColour);
	EXPECT_EQ (context.named ("setLineWidth").at (0).number, 5);
	const auto styles = context.named ("setLineStyle");
	ASSERT_EQ (styles.size (), 2u);
	EXPECT_EQ (styles[0].lineStyle.getLineCap (), CLineStyle::kLineCapRound);
	EXPECT_EQ (styles[0].lineStyle.getLineJoin (), CLineStyle::kLineJoinRound);
	EXPECT_EQ (styles[1].lineStyle, kLineSolid);
	EXPECT_EQ (context.calls.back ().op, "setLineStyle");
}

TEST (StrokeRoundLine, DrawsWithRoundCapsThenRestoresTheSolidStyle)
{
	RecordingDrawContext context;
	strokeRoundLine (context, {1, 2}, {3, 4}, 1.5, kTextColour);
	std::vector<std::string> ops;
	for (const auto& c : context.calls)
		ops.push_back (c.op);
	EXPECT_EQ (
	    ops, (std::vector<std::string> {"setFrameColor", "setLineWidth", "setLineStyle", "drawLine", "setLineStyle"}));
	EXPECT_EQ (context.calls[2].lineStyle.getLineCap (), CLineStyle::kLineCapRound);
	EXPECT_EQ (context.calls[4].lineStyle, kLineSolid);
	EXPECT_EQ (context.calls[3].points, (std::vector<CPoint> {{1, 2}, {3, 4}}));
}

struct RadiusCase
{
	CRect rect;
	double radius;
};

class DialRadius : public ::testing::TestWithParam<RadiusCase>
{
};

TEST_P (DialRadius, IsHalfTheSmallerSideLessSevenWithin8To48)
{
	EXPECT_DOUBLE_EQ (dialRadius (GetParam ().rect), GetParam ().radius);
}

INSTANTIATE_TEST_SUITE_P (Rects, DialRadius,
                          ::testing::Values (RadiusCase {{0, 0, 20, 20}, 8}, RadiusCase {{0, 0, 200, 150}, 48},
                                             RadiusCase {{16, 56, 100, 136}, 33}, RadiusCase {{0, 0, 40, 100}, 13}));

TEST (PointOnCircle, MeasuresClockwiseFromTwelve)
{
	const CPoint right = pointOnCircle ({10, 10}, 5, kPi / 2);
	EXPECT_NEAR (right.x, 15, 1e-12);
	EXPECT_NEAR (right.y, 10, 1e-12);
	const CPoint up = pointOnCircle ({10, 10}, 5, 0);
	EXPECT_NEAR (up.x, 10, 1e-12);
	EXPECT_NEAR (up.y, 5, 1e-12);
}

struct NumberCase
{
	double value, range;
	const char* text;
};

class FormatNumber : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P (FormatNumber, UsesDecimalsOnlyForSmallRanges)
{
	EXPECT_EQ (formatNumber (GetParam ().value, GetParam ().range), GetParam ().text);
}

INSTANTIATE_TEST_SUITE_P (Values, FormatNumber,
                          ::testing::Values (NumberCase {3.14159, 1, "3.14"}, NumberCase {3.14159, 10, "3"},
                                             NumberCase {3.14159, -10, "3"}, NumberCase {0.5, 9.99, "0.50"}));

TEST (FormatNumberLimits, HugeValuesAreCutTo31Characters)
{
	EXPECT_EQ (formatNumber (1e300, 100).size (), 31u);
}

TEST (DrawText, EmptyTextTouchesNothing)
{
	RecordingDrawContext context;
	auto font = makeOwned<CFontDesc> ("Roboto", 13);
	drawText (context, "", {0, 0, 10, 10}, kCenterText, font, kTextColour);
	EXPECT_TRUE (context.calls.empty ());
}

TEST (DrawText, SetsFontAndColourThenDrawsTheLine)
{
	RecordingDrawContext context;
	auto font = makeOwned<CFontDesc> ("Roboto", 11, kBoldFace);
	drawText (context, "CC 11", {0, 0, 84, 18}, kRightText, font, kDimTextColour);
	ASSERT_EQ (context.calls.size (), 3u);
	EXPECT_EQ (context.calls[0].op, "setFont");
	EXPECT_EQ (context.calls[0].text, "Roboto");
	EXPECT_EQ (context.calls[0].number, 11);
	EXPECT_EQ (context.calls[0].fontStyle, kBoldFace);
	EXPECT_EQ (context.calls[1].colour, kDimTextColour);
	EXPECT_EQ (context.calls[2].text, "CC 11");
	EXPECT_EQ (context.calls[2].mode, kRightText);
	EXPECT_EQ (context.calls[2].rect, CRect (0, 0, 84, 18));
}

TEST (RoundRects, DrawNothingWhenTheContextHasNoPaths)
{
	RecordingDrawContext context;
	context.pathsAvailable = false;
	fillRoundRect (context, {0, 0, 10, 10}, 3, kSome);
	strokeRoundRect (context, {0, 0, 10, 10}, 3, kSome, 1);
	EXPECT_TRUE (context.calls.empty ());
}

TEST (RoundRects, FillAndStrokeTheRoundedPath)
{
	RecordingDrawContext context;
	fillRoundRect (context, {1, 2, 30, 40}, 4, kTrackColour);
	strokeRoundRect (context, {1, 2, 30, 40}, 4, kOutlineColour, 1.5);
	const auto paths = context.named ("drawGraphicsPath");
	ASSERT_EQ (paths.size (), 2u);
	EXPECT_EQ (paths[0].mode, CDrawContext::kPathFilled);
	EXPECT_EQ (paths[1].mode, CDrawContext::kPathStroked);
	for (const auto& p : paths)
	{
		EXPECT_EQ (p.rect, CRect (1, 2, 30, 40));
		EXPECT_EQ (p.number, 4);
	}
	EXPECT_EQ (context.named ("setFillColor").at (0).colour, kTrackColour);
	EXPECT_EQ (context.named ("setFrameColor").at (0).colour, kOutlineColour);
	EXPECT_EQ (context.named ("setLineWidth").at (0).number, 1.5);
	EXPECT_EQ (context.named ("setLineStyle").at (0).lineStyle, kLineSolid);
}

TEST (Circles, UseTheSquareAroundTheCentre)
{
	RecordingDrawContext context;
	fillCircle (context, {20, 30}, 6, kOutlineColour);
	strokeCircle (context, {20, 30}, 6, kAccentColour, 1.5);
	const auto ellipses = context.named ("drawEllipse");
	ASSERT_EQ (ellipses.size (), 2u);
	EXPECT_EQ (ellipses[0].rect, CRect (14, 24, 26, 36));
	EXPECT_EQ (ellipses[0].mode, kDrawFilled);
	EXPECT_EQ (ellipses[1].mode, kDrawStroked);
}

TEST (AntialiasMode, CombinesAntiAliasingWithNonIntegralMode)
{
	RecordingDrawContext context;
	setAntialiasMode (context);
	EXPECT_EQ (context.named ("setDrawMode").at (0).mode, static_cast<int> (kAntiAliasing | kNonIntegralMode));
}

} // namespace
} // namespace zek::gui::test
