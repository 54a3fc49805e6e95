// The controller picker: the name table, the two text lines, the number
// rules, and its own drag, wheel and key handling.
#include "dialshapes.h"
#include "drawnshapes.h"
#include "guitestsupport.h"

#include "source/framework/gui/controls/midicontrollernames.h"
#include "source/framework/gui/controls/palette.h"
#include "source/framework/gui/controls/vectorccpicker.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace zek::gui::test {
namespace {

using namespace VSTGUI;

TEST (ControllerNames, NamedNumbersHaveTheirNameEveryOtherIsCcAndTheNumber)
{
	const std::pair<unsigned, std::string> cases[] = {
	    {0, "Bank Sel (MSB)"}, {11, "Expr (MSB)"}, {43, "Expr (LSB)"}, {64, "Sustain"}, {101, "RPN (MSB)"},
	    {3, "CC 3"},           {20, "CC 20"},      {102, "CC 102"},    {127, "CC 127"}, {4294967295u, "CC 4294967295"},
	};
	for (const auto& [number, name] : cases)
		EXPECT_EQ (midiControllerName (number), name) << number;
	unsigned named = 0;
	for (unsigned n = 0; n < 128; ++n)
		named += midiControllerName (n) != "CC " + std::to_string (n);
	EXPECT_EQ (named, 59u);
}

TEST (Picker, ConstructionGivesTargetCcAtZero)
{
	VectorCCPicker picker (CRect (16, 38, 100, 172), nullptr, -1);
	EXPECT_EQ (picker.getTitle (), "Target CC");
	EXPECT_EQ (picker.getValue (), 0.f);
	EXPECT_EQ (picker.getDefaultValue (), 0.f);
	EXPECT_EQ (picker.getControllerNumber (), 0);
	EXPECT_EQ (picker.getControllerName (0), "Bank Sel (MSB)");
	EXPECT_EQ (picker.valueAreaHeight (), 36.0);
}

struct NumberCase
{
	float value;
	int32_t number;
};

class PickerNumber : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P (PickerNumber, IsTheValueTimes127RoundedAndClamped)
{
	VectorCCPicker picker (CRect (0, 0, 84, 134), nullptr, 0);
	picker.setValue (GetParam ().value);
	EXPECT_EQ (picker.getControllerNumber (), GetParam ().number);
}

INSTANTIATE_TEST_SUITE_P (Values, PickerNumber,
                          ::testing::Values (NumberCase {0.f, 0}, NumberCase {11.f / 127.f, 11}, NumberCase {1.f, 127},
                                             NumberCase {10.51f / 127.f, 11}, NumberCase {10.49f / 127.f, 10},
                                             NumberCase {2.f, 127},
                                             NumberCase {std::numeric_limits<float>::quiet_NaN (), 0}));

TEST (PickerNumbers, ChangeNotifiesARealChangeSetNeverNotifies)
{
	LoggingListener listener;
	VectorCCPicker picker (CRect (0, 0, 84, 134), &listener, 0);
	picker.setStepCount (127);
	picker.setControllerNumber (200);
	EXPECT_EQ (picker.getControllerNumber (), 127);
	picker.setControllerNumber (-5);
	EXPECT_EQ (picker.getControllerNumber (), 0);
	EXPECT_TRUE (listener.log.empty ());
	picker.changeControllerNumber (0);
	EXPECT_TRUE (listener.log.empty ()) << "same number";
	picker.changeControllerNumber (11);
	EXPECT_FLOAT_EQ (picker.getValue (), 11.f / 127.f);
	picker.changeControllerNumber (1000);
	EXPECT_EQ (picker.getControllerNumber (), 127);
	picker.changeControllerNumber (-1000);
	EXPECT_EQ (picker.getControllerNumber (), 0);
	EXPECT_EQ (listener.calls (), (std::vector<std::string> {"valueChanged", "valueChanged", "valueChanged"}));
}

// Drawing.

struct LinesCase
{
	const char* name;
	int32_t number;
	std::function<std::string (int32_t)> provider;
	const char* first;
	const char* second; // null: no second line
};

class PickerLines : public ::testing::TestWithParam<LinesCase>
{
};

TEST_P (PickerLines, NumberAndNameBelowTheDial)
{
	const auto& c = GetParam ();
	VectorCCPicker picker (CRect (16, 38, 100, 172), nullptr, 100);
	picker.setShowTitle (true);
	picker.setStepCount (127);
	if (c.provider)
		picker.setNameProvider (c.provider);
	picker.setControllerNumber (c.number);
	RecordingDrawContext context;
	picker.draw (&context);
	const auto texts = shapesOf (drawnShapes (context), "text");
	ASSERT_EQ (texts.size (), c.second ? 3u : 2u);
	EXPECT_EQ (texts[0].text, "Target CC");
	EXPECT_EQ (texts[0].rect, CRect (16, 38, 100, 56));
	EXPECT_EQ (texts[0].colour, kDimTextColour);
	EXPECT_EQ (texts[1].text, c.first);
	EXPECT_EQ (texts[1].rect, CRect (16, 136, 100, 154));
	EXPECT_EQ (texts[1].colour, kTextColour);
	EXPECT_EQ (texts[1].fontSize, 11);
	EXPECT_EQ (texts[1].alignment, kCenterText);
	if (c.second)
	{
		EXPECT_EQ (texts[2].text, c.second);
		EXPECT_EQ (texts[2].rect, CRect (16, 154, 100, 172));
		EXPECT_EQ (texts[2].colour, kDimTextColour);
	}
	EXPECT_FALSE (picker.isDirty ());
}

INSTANTIATE_TEST_SUITE_P (
    Numbers, PickerLines,
    ::testing::Values (
        LinesCase {"Expression", 11, {}, "CC 11", "Expr (MSB)"}, LinesCase {"Unnamed", 3, {}, "CC 3", nullptr},
        LinesCase {"ChannelMode", 121, {}, "CC 121", nullptr},
        LinesCase {"BankSelect", 0, {}, "CC 0", "Bank Sel (MSB)"},
        LinesCase {"Provider", 5, [] (int32_t n) { return "Knob " + std::to_string (n); }, "CC 5", "Knob 5"},
        LinesCase {"ProviderRepeatingTheNumber", 5, [] (int32_t) { return std::string ("CC 5"); }, "CC 5", nullptr},
        LinesCase {"ProviderEmpty", 11, [] (int32_t) { return std::string (); }, "CC 11", nullptr}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (PickerDraw, OrangeDialInTheRectangleAboveTheTwoLines)
{
	for (const bool showValue : {false, true})
	{
		VectorCCPicker picker (CRect (16, 38, 100, 172), nullptr, 100);
		picker.setShowTitle (true);
		picker.setShowValue (showValue);
		picker.setControllerNumber (64);
		EXPECT_EQ (picker.getContentRect (), CRect (16, 56, 100, 136)) << "84 x 80";
		RecordingDrawContext context;
		picker.draw (&context);
		EXPECT_EQ (context.calls.at (0).op, "setDrawMode");
		const auto shapes = drawnShapes (context);
		EXPECT_EQ (shapes.size (), 8u) << "the dial's five shapes and three lines";
		const Shape* body = dialBody (shapes);
		ASSERT_NE (body, nullptr);
		EXPECT_EQ (body->rect, CRect (25, 63, 91, 129)) << "radius 33 about (58, 96)";
		const Shape* arc = valueArc (shapes);
		ASSERT_NE (arc, nullptr);
		EXPECT_EQ (arc->colour, kPickerAccentColour);
		const Shape* pointer = dialPointer (shapes);
		ASSERT_NE (pointer, nullptr);
		EXPECT_EQ (pointer->colour, kPickerAccentColour);
	}
}

TEST (PickerDraw, AccentAndPointerColoursAndTheFocusRing)
{
	VectorCCPicker picker (CRect (16, 38, 100, 172), nullptr, 100);
	picker.setControllerNumber (64);
	picker.setAccentColour ({1, 2, 3, 255});
	picker.setPointerColour ({4, 5, 6, 255});
	picker.setHighlighted (true);
	RecordingDrawContext context;
	picker.draw (&context);
	const auto shapes = drawnShapes (context);
	const Shape* ring = focusRing (shapes);
	ASSERT_NE (ring, nullptr);
	EXPECT_EQ (ring->colour, kAccentColour);
	const Shape* arc = valueArc (shapes);
	ASSERT_NE (arc, nullptr);
	EXPECT_EQ (arc->colour, CColor (1, 2, 3, 255));
	const Shape* pointer = dialPointer (shapes);
	ASSERT_NE (pointer, nullptr);
	EXPECT_EQ (pointer->colour, CColor (4, 5, 6, 255));
	EXPECT_EQ (shapesOf (shapes, "text").size (), 2u) << "no title strip";
}

// Editing.

class PickerEdit : public FrameTest
{
protected:
	void SetUp () override
	{
		FrameTest::SetUp ();
		frame->setSize (420, 700);
		picker = add (new VectorCCPicker (CRect (16, 38, 100, 172), &listener, 100));
		picker->setStepCount (127);
	}
	LoggingListener listener;
	VectorCCPicker* picker {nullptr};
};

struct PickerMove
{
	double dy; // from the press point; negative is up
	int32_t number;
};

struct PickerDragCase
{
	const char* name;
	int32_t start;
	std::vector<PickerMove> moves;
	int changes;
};

class PickerDrag : public PickerEdit, public ::testing::WithParamInterface<PickerDragCase>
{
};

TEST_P (PickerDrag, OneNumberPerTwoPixelsFromThePressPoint)
{
	const auto& c = GetParam ();
	picker->setControllerNumber (c.start);
	ASSERT_TRUE (mouseDown (58, 100)); // anywhere in the view
	for (const auto& m : c.moves)
	{
		EXPECT_TRUE (mouseMove (200, 100 + m.dy));
		EXPECT_EQ (picker->getControllerNumber (), m.number) << "after moving " << m.dy;
	}
	EXPECT_TRUE (mouseUp (58, 100));
	std::vector<std::string> expected {"beginEdit"};
	expected.insert (expected.end (), static_cast<std::size_t> (c.changes), "valueChanged");
	expected.push_back ("endEdit");
	EXPECT_EQ (listener.calls (), expected);
	EXPECT_EQ (frame->getFocusView (), picker);
}

INSTANTIATE_TEST_SUITE_P (
    Drags, PickerDrag,
    ::testing::Values (PickerDragCase {"NineUpRoundsFourPointFiveAwayFromZero", 11, {{-9, 16}}, 1},
                       PickerDragCase {"OneUpIsHalfAStepUp", 11, {{-1, 12}}, 1},
                       PickerDragCase {"OneDownIsHalfAStepDown", 11, {{1, 10}}, 1},
                       PickerDragCase {"FarUpClamps", 11, {{-300, 127}, {-400, 127}}, 1},
                       PickerDragCase {"FarDownClamps", 11, {{300, 0}}, 1},
                       PickerDragCase {"BackToThePressPoint", 11, {{-20, 21}, {0, 11}}, 2},
                       PickerDragCase {"HugeTravelDoesNotOverflow", 11, {{-1e300, 127}, {1e300, 0}}, 2},
                       PickerDragCase {"PressAlone", 11, {}, 0}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PickerEdit, WheelOneNumberPerEvent)
{
	picker->setControllerNumber (11);
	EXPECT_TRUE (wheel (58, 100, 40));
	EXPECT_EQ (picker->getControllerNumber (), 12);
	EXPECT_TRUE (wheel (58, 100, -0.1));
	EXPECT_TRUE (wheel (58, 100, std::numeric_limits<double>::quiet_NaN ()));
	EXPECT_EQ (picker->getControllerNumber (), 10);
	EXPECT_FALSE (wheel (58, 100, 0));
	listener.log.clear ();
	picker->setControllerNumber (127);
	EXPECT_TRUE (wheel (58, 100, 1));
	EXPECT_EQ (picker->getControllerNumber (), 127);
	EXPECT_EQ (listener.calls (), (std::vector<std::string> {"beginEdit", "endEdit"}));
}

struct PickerKeyCase
{
	VirtualKey key;
	EventType type;
	int32_t start, number;
	bool consumed;
};

class PickerKeys : public PickerEdit, public ::testing::WithParamInterface<PickerKeyCase>
{
};

TEST_P (PickerKeys, ArrowsStepOneNumberOtherKeysAreLeftAlone)
{
	const auto& c = GetParam ();
	picker->setControllerNumber (c.start);
	frame->setFocusView (picker);
	EXPECT_EQ (key (c.key, c.type), c.consumed);
	EXPECT_EQ (picker->getControllerNumber (), c.number);
	std::vector<std::string> expected;
	if (c.consumed)
		expected = c.number != c.start ? std::vector<std::string> {"beginEdit", "valueChanged", "endEdit"}
		                               : std::vector<std::string> {"beginEdit", "endEdit"};
	EXPECT_EQ (listener.calls (), expected);
}

INSTANTIATE_TEST_SUITE_P (Keys, PickerKeys,
                          ::testing::Values (PickerKeyCase {VirtualKey::Left, EventType::KeyDown, 11, 10, true},
                                             PickerKeyCase {VirtualKey::Down, EventType::KeyDown, 11, 10, true},
                                             PickerKeyCase {VirtualKey::Up, EventType::KeyDown, 11, 12, true},
                                             PickerKeyCase {VirtualKey::Right, EventType::KeyDown, 11, 12, true},
                                             PickerKeyCase {VirtualKey::Down, EventType::KeyDown, 0, 0, true},
                                             PickerKeyCase {VirtualKey::Up, EventType::KeyDown, 127, 127, true},
                                             PickerKeyCase {VirtualKey::Up, EventType::KeyUp, 11, 11, false},
                                             PickerKeyCase {VirtualKey::Home, EventType::KeyDown, 11, 11, false},
                                             PickerKeyCase {VirtualKey::End, EventType::KeyDown, 11, 11, false},
                                             PickerKeyCase {VirtualKey::PageUp, EventType::KeyDown, 11, 11, false},
                                             PickerKeyCase {VirtualKey::PageDown, EventType::KeyDown, 11, 11, false}));

} // namespace
} // namespace zek::gui::test
