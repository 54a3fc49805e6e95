// The horizontal slider: geometry, drawing shape by shape, grab and jump.
#include "drawnshapes.h"
#include "guitestsupport.h"

#include "source/framework/gui/controls/palette.h"
#include "source/framework/gui/controls/vectorhslider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace zek::gui::test {
namespace {

using namespace VSTGUI;

// The product layout's interval slider: track 128..292 on y 96, 100 steps.
const CRect kProductSlider (116, 38, 304, 154);

void showStrips (VectorHSlider& slider)
{
	slider.setTitle ("Interval");
	slider.setShowTitle (true);
	slider.setShowValue (true);
	slider.setDisplayRange (0, 100);
	slider.setUnits ("ms");
}

struct TrackCase
{
	const char* name;
	CRect view;
	bool strips;
	double left, right, centreY;
};

class SliderTrack : public ::testing::TestWithParam<TrackCase>
{
};

TEST_P (SliderTrack, SpansTheViewLessMarginsOnTheContentCentre)
{
	const auto& c = GetParam ();
	VectorHSlider slider (c.view, nullptr, 0);
	if (c.strips)
		showStrips (slider);
	const auto t = slider.track ();
	EXPECT_EQ (t.left, c.left);
	EXPECT_EQ (t.right, c.right);
	EXPECT_EQ (t.centreY, c.centreY);
}

INSTANTIATE_TEST_SUITE_P (Views, SliderTrack,
                          ::testing::Values (TrackCase {"Product", kProductSlider, true, 128, 292, 96},
                                             TrackCase {"NoStrips", kProductSlider, false, 128, 292, 96},
                                             TrackCase {"TwentyWideIsOnePixel", {0, 0, 20, 40}, false, 12, 13, 20},
                                             TrackCase {"NarrowerStillOnePixel", {50, 0, 55, 40}, false, 62, 63, 20}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (SliderTrackTitle, OnlyTheTitleStripShiftsTheCentreLine)
{
	VectorHSlider slider (CRect (0, 0, 100, 58), nullptr, 0);
	slider.setShowTitle (true);
	EXPECT_EQ (slider.track ().centreY, 38);
	slider.setShowValue (true);
	EXPECT_EQ (slider.track ().centreY, 29);
}

struct LookCase
{
	const char* name;
	float value;
	bool active;
	double fillRight; // 0: no fill
	double thumbX;
};

class SliderLook : public ::testing::TestWithParam<LookCase>
{
};

TEST_P (SliderLook, TrackFillRingThumbOutlineStrips)
{
	const auto& c = GetParam ();
	VectorHSlider slider (kProductSlider, nullptr, 0);
	showStrips (slider);
	slider.setValue (c.value);
	slider.setHighlighted (c.active);
	RecordingDrawContext context;
	slider.draw (&context);
	EXPECT_EQ (context.calls.at (0).op, "setDrawMode");
	const auto drawn = drawnShapes (context);
	// The slider's own shapes overlap, so their order shows; the strips are
	// found by their text.
	std::vector<Shape> shapes;
	std::copy_if (drawn.begin (), drawn.end (), std::back_inserter (shapes),
	              [] (const Shape& s) { return s.kind != "text"; });
	std::vector<std::string> kinds {"fillPath"};
	if (c.fillRight > 0)
		kinds.push_back ("fillPath");
	if (c.active)
		kinds.push_back ("strokeEllipse");
	kinds.insert (kinds.end (), {"fillEllipse", "strokeEllipse"});
	ASSERT_EQ (kindsOf (shapes), kinds);

	std::size_t i = 0;
	const auto& track = shapes[i++];
	EXPECT_EQ (track.rect, CRect (128, 93, 292, 99));
	EXPECT_EQ (track.radius, 3);
	EXPECT_EQ (track.colour, kTrackColour);
	if (c.fillRight > 0)
	{
		const auto& fill = shapes[i++];
		EXPECT_DOUBLE_EQ (fill.rect.left, 128);
		EXPECT_DOUBLE_EQ (fill.rect.right, c.fillRight);
		EXPECT_EQ (fill.rect.top, 93);
		EXPECT_EQ (fill.rect.bottom, 99);
		EXPECT_EQ (fill.radius, 3);
		EXPECT_EQ (fill.colour, kAccentColour);
	}
	const auto centreX = [] (const Shape& s) { return (s.rect.left + s.rect.right) / 2; };
	const auto centreY = [] (const Shape& s) { return (s.rect.top + s.rect.bottom) / 2; };
	if (c.active)
	{
		const auto& ring = shapes[i++];
		EXPECT_DOUBLE_EQ (centreX (ring), c.thumbX);
		EXPECT_DOUBLE_EQ (ring.radius, 14);
		EXPECT_EQ (ring.lineWidth, 1.5);
		EXPECT_EQ (ring.colour, kAccentColour);
	}
	const auto& thumb = shapes[i++];
	EXPECT_DOUBLE_EQ (centreX (thumb), c.thumbX);
	EXPECT_DOUBLE_EQ (centreY (thumb), 96);
	EXPECT_DOUBLE_EQ (thumb.radius, 11);
	EXPECT_EQ (thumb.colour, kTextColour);
	const auto& outline = shapes[i++];
	EXPECT_DOUBLE_EQ (centreX (outline), c.thumbX);
	EXPECT_DOUBLE_EQ (outline.radius, 11);
	EXPECT_EQ (outline.lineWidth, 1.0);
	EXPECT_EQ (outline.colour, kOutlineColour);
	ASSERT_EQ (shapesOf (drawn, "text").size (), 2u);
	const Shape* title = findText (drawn, "Interval");
	ASSERT_NE (title, nullptr);
	EXPECT_EQ (title->rect, CRect (116, 38, 304, 56));
	EXPECT_EQ (title->colour, kDimTextColour);
	const Shape* value = findShape (drawn, [] (const Shape& s) { return s.kind == "text" && s.text != "Interval"; });
	ASSERT_NE (value, nullptr);
	EXPECT_EQ (value->rect, CRect (116, 136, 304, 154));
	EXPECT_EQ (value->colour, kTextColour);
	EXPECT_FALSE (slider.isDirty ());
}

INSTANTIATE_TEST_SUITE_P (
    Values, SliderLook,
    ::testing::Values (LookCase {"ZeroNoFill", 0.f, false, 0, 128},
                       LookCase {"UnderHalfAPixelNoFill", 0.4f / 164, false, 0, 128 + 0.4f / 164 * 164.0},
                       LookCase {"OnePixelFillsSix", 1.f / 164, false, 134, 128 + 1.f / 164 * 164.0},
                       LookCase {"HalfFillsToTheThumb", 0.5f, true, 210, 210},
                       LookCase {"FullWithRing", 1.f, true, 292, 292}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (SliderLookColours, ValueAndThumbColoursAreUsed)
{
	VectorHSlider slider (kProductSlider, nullptr, 0);
	slider.setValueColour ({1, 2, 3, 255});
	slider.setThumbColour ({4, 5, 6, 255});
	slider.setValue (0.5f);
	RecordingDrawContext context;
	slider.draw (&context);
	const auto shapes = drawnShapes (context);
	EXPECT_EQ (shapesOf (shapes, "fillPath").at (1).colour, CColor (1, 2, 3, 255));
	EXPECT_EQ (shapesOf (shapes, "fillEllipse").at (0).colour, CColor (4, 5, 6, 255));
	EXPECT_TRUE (shapesOf (shapes, "text").empty ());
}

// Pressing and dragging.

struct Point
{
	double x, y;
	float value;
};

struct PressCase
{
	const char* name;
	float start;
	Point press;
	std::vector<Point> moves;
	std::vector<std::string> calls;
};

class SliderDrag : public FrameTest, public ::testing::WithParamInterface<PressCase>
{
protected:
	void SetUp () override
	{
		FrameTest::SetUp ();
		frame->setSize (420, 194);
		slider = add (new VectorHSlider (kProductSlider, &listener, 101));
		showStrips (*slider);
		slider->setStepCount (100);
	}
	LoggingListener listener;
	VectorHSlider* slider {nullptr};
};

TEST_P (SliderDrag, GrabTheThumbOrJumpToThePress)
{
	const auto& c = GetParam ();
	slider->setValue (c.start);
	EXPECT_TRUE (mouseDown (c.press.x, c.press.y));
	EXPECT_FLOAT_EQ (slider->getValue (), c.press.value) << "after the press";
	for (const auto& m : c.moves)
	{
		EXPECT_TRUE (mouseMove (m.x, m.y));
		EXPECT_FLOAT_EQ (slider->getValue (), m.value) << "after moving to " << m.x << "," << m.y;
	}
	EXPECT_TRUE (mouseUp (0, 0));
	EXPECT_EQ (listener.calls (), c.calls);
	EXPECT_EQ (frame->getFocusView (), slider);
}

const std::vector<std::string> kBeginEnd {"beginEdit", "endEdit"};
const std::vector<std::string> kOneChange {"beginEdit", "valueChanged", "endEdit"};
const std::vector<std::string> kTwoChanges {"beginEdit", "valueChanged", "valueChanged", "endEdit"};

INSTANTIATE_TEST_SUITE_P (
    Presses, SliderDrag,
    ::testing::Values (
        // Thumb at x 210 for 0.5; a step is 1.64 pixels.
        PressCase {"GrabKeepsTheValueThenMovesByTheOffset", 0.5f, {215, 106, 0.5f}, {{231.4, 0, 0.6f}}, kOneChange},
        PressCase {"GrabZoneEdgeHorizontal", 0.5f, {223, 96, 0.5f}, {}, kBeginEnd},
        PressCase {"GrabZoneEdgeVertical", 0.5f, {210, 111, 0.5f}, {}, kBeginEnd},
        PressCase {"JustOutsideHorizontallyJumps", 0.5f, {223.5, 96, 0.58f}, {}, kOneChange},
        PressCase {"FiftyLeftJumpsAtOnce", 0.5f, {160, 96, 0.2f}, {}, kOneChange},
        PressCase {"AboveTheZoneIsNoGrab", 0.5f, {210, 76, 0.5f}, {{226.4, 76, 0.6f}}, kOneChange},
        PressCase {"TitleStripJumps", 0.5f, {128, 40, 0.f}, {{292, 40, 1.f}}, kTwoChanges},
        PressCase {"BeyondTheEndsClamps",
                   0.5f,
                   {120, 150, 0.f},
                   {{400, 150, 1.f}, {-50, 150, 0.f}},
                   {"beginEdit", "valueChanged", "valueChanged", "valueChanged", "endEdit"}},
        PressCase {"GrabOffsetFromTheLeftEnd", 0.f, {120, 96, 0.f}, {{136.4, 96, 0.1f}}, kOneChange}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (SliderDrag, GrabOffsetIsSetAgainAtEveryPress)
{
	slider->setValue (0.5f);
	mouseDown (215, 96); // grab, 5 pixels right of the thumb
	mouseUp (215, 96);
	mouseDown (160, 96); // jump: the old offset must not shift it
	mouseUp (160, 96);
	EXPECT_FLOAT_EQ (slider->getValue (), 0.2f);
}

TEST_F (SliderDrag, RenderedTrackFillAndThumb)
{
	slider->setValue (0.5f);
	window->renderAll ();
	const auto& b = window->getBuffer ();
	EXPECT_EQ (b.getPixel (150, 95), kAccentColour) << "fill";
	EXPECT_EQ (b.getPixel (260, 95), kTrackColour) << "track beyond the thumb";
	EXPECT_EQ (b.getPixel (209, 95), kTextColour) << "thumb";
}

} // namespace
} // namespace zek::gui::test
