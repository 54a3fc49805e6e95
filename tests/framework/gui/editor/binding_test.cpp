// Controls bound to parameters: tags, step grids and first values from the
// controller, and every user gesture reaching the controller and the host as
// one begin, the value changes and one end.
#include "editorfixture.h"

#include "source/framework/gui/controls/vectorcontrolbase.h"
#include "source/framework/gui/controls/vectorlabel.h"

#include <string>
#include <vector>

namespace editortest {
namespace {

using namespace Steinberg;
using VSTGUI::CControl;

class Binding : public EditorFixture
{
protected:
	CControl* control (std::size_t index) const { return editor ().getControls ().at (index); }
	static int32_t stepsOf (const CControl* c)
	{
		// A control from outside the toolkit has no step grid to ask for, and -1 tells it apart
		// from a continuous one, which answers 0.
		auto* vector = dynamic_cast<const zek::gui::VectorControlBase*> (c);
		return vector ? vector->getStepCount () : -1;
	}
};

TEST_F (Binding, TagsStepCountsAndFirstValuesComeFromTheDescriptorsAndTheController)
{
	// Set before the editor opens, so the value has to be fetched from the controller and not from
	// a default.
	controller->setParamNormalized (kAmountId, 0.035);
	ASSERT_EQ (attach (), kResultOk);
	ASSERT_EQ (editor ().getControls ().size (), 4u);
	struct Expected
	{
		Vst::ParamID tag;
		int32_t steps;
		float value;
	};
	const Expected expected[] = {
	    {kSourceId, 127, static_cast<float> (74.0 / 127.0)},
	    {kAmountId, 100, 0.04f}, // snapped onto the grid; the controller keeps 0.035
	    {kLevelId, 0, 0.5f},     // continuous: no grid
	    {kModeId, -1, 0.0f},     // not a toolkit control: value and tag only
	};
	for (std::size_t i = 0; i < 4; ++i)
	{
		SCOPED_TRACE (i);
		EXPECT_EQ (control (i)->getTag (), static_cast<int32_t> (expected[i].tag));
		EXPECT_EQ (stepsOf (control (i)), expected[i].steps);
		EXPECT_FLOAT_EQ (control (i)->getValue (), expected[i].value);
		// The editor itself listens to each control, which is how an edit finds its way to the
		// controller.
		EXPECT_EQ (control (i)->getListener (), static_cast<VSTGUI::IControlListener*> (&editor ()));
	}
	// Snapping to 0.04 is for display only; opening the editor must not write it back.
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kAmountId), 0.035);
}

TEST_F (Binding, AnOffGridControllerValueIsSetAgainOnEveryTick)
{
	controller->setParamNormalized (kAmountId, 0.035);
	ASSERT_EQ (attach (), kResultOk);
	// Draws what opening the editor left dirty, so the next render reports only what the tick
	// caused.
	driver->render ();
	clock ().advance (33);
	EXPECT_TRUE (driver->render ()) << "the values never match, so the slider is redrawn";
	// Refreshing a control from the controller is not an edit, so the host must hear nothing.
	EXPECT_TRUE (handler.log.empty ());
}

TEST_F (Binding, ALabelFromTheContextHasItsTextOnlyWhenSet)
{
	ASSERT_EQ (attach (), kResultOk);
	auto* label = dynamic_cast<zek::gui::VectorLabel*> (frame ()->getView (0));
	ASSERT_NE (label, nullptr);
	EXPECT_EQ (label->getText (), "Test");
	EXPECT_EQ (label->getViewSize (), TestEditor::kLabelRect);
	// With the mouse off, the label does not receive clicks.
	EXPECT_FALSE (label->getMouseEnabled ());
}

enum class Gesture
{
	Drag,
	WheelUp,
	KeyUp,
	KeyDown
};

struct GestureCase
{
	const char* name;
	// An index into the editor's controls: 0 is the picker, 1 the slider and 2 the knob.
	std::size_t control;
	Gesture gesture;
};

class Gestures : public Binding, public ::testing::WithParamInterface<GestureCase>
{
};

TEST_P (Gestures, OneGestureIsOneBeginTheChangesAndOneEnd)
{
	ASSERT_EQ (attach (), kResultOk);
	CControl* c = control (GetParam ().control);
	const auto tag = std::to_string (c->getTag ());
	// Kept to prove at the end that the gesture moved the value and did not just open and close an
	// edit.
	const float before = c->getValue ();
	const VSTGUI::CRect r = c->getViewSize ();
	const VSTGUI::CPoint centre = r.getCenter ();
	switch (GetParam ().gesture)
	{
		case Gesture::Drag:
			// The slider follows the pointer across; knob and picker go up with an upward drag.
			if (dynamic_cast<zek::gui::VectorControlBase*> (c) && r.getWidth () > r.getHeight ())
				driver->drag (r.left + 20, centre.y, r.right - 20, centre.y);
			else
				driver->drag (centre.x, centre.y, centre.x, centre.y - 40);
			break;
		case Gesture::WheelUp: EXPECT_TRUE (driver->wheel (centre.x, centre.y, 1)); break;
		case Gesture::KeyUp:
		case Gesture::KeyDown:
			// A key goes to the focused view, so the control needs the focus before the driver
			// presses anything.
			frame ()->setFocusView (c);
			EXPECT_TRUE (driver->key (GetParam ().gesture == Gesture::KeyUp ? zek::gui::IOffscreenEditor::kKeyUp
			                                                                : zek::gui::IOffscreenEditor::kKeyDown));
			break;
	}
	// The host hears one begin, the values, one end.
	const std::vector<std::string> calls = handler.calls ();
	// One begin, at least one value and one end. It has to be an assertion, because front and back
	// below need a list that is not empty.
	ASSERT_GE (calls.size (), 3u) << "no edit reached the host";
	EXPECT_EQ (calls.front (), "begin " + tag);
	EXPECT_EQ (calls.back (), "end " + tag);
	// Written as i + 1 < size to leave out the last entry without subtracting from an unsigned
	// size.
	for (std::size_t i = 1; i + 1 < calls.size (); ++i)
		EXPECT_EQ (calls[i], "perform " + tag) << i;
	// The controller sets each value on itself before it passes it on.
	std::vector<std::string> expected {"begin " + tag};
	// Builds the controller's log from the host's: begin 3, perform 3, end 3 at the host means
	// begin 3, set 3, perform 3, end 3 at the controller. A perform that came before its set would
	// give the host a value the controller does not yet hold.
	for (std::size_t i = 1; i + 1 < calls.size (); ++i)
	{
		expected.push_back ("set " + tag);
		expected.push_back ("perform " + tag);
	}
	expected.push_back ("end " + tag);
	EXPECT_EQ (controller->editCalls, expected);
	EXPECT_NE (c->getValue (), before);
	// The controller keeps a double and the control a float, so they are compared as floats.
	EXPECT_FLOAT_EQ (static_cast<float> (controller->getParamNormalized (static_cast<Vst::ParamID> (c->getTag ()))),
	                 c->getValue ())
	    << "the controller holds the edited value";
}

// The keys go in both directions, up for the slider and down for the other two, so stepping down
// is covered as well.
INSTANTIATE_TEST_SUITE_P (
    AllControls, Gestures,
    ::testing::Values (GestureCase {"PickerDrag", 0, Gesture::Drag}, GestureCase {"PickerWheel", 0, Gesture::WheelUp},
                       GestureCase {"PickerKey", 0, Gesture::KeyDown}, GestureCase {"SliderDrag", 1, Gesture::Drag},
                       GestureCase {"SliderWheel", 1, Gesture::WheelUp}, GestureCase {"SliderKey", 1, Gesture::KeyUp},
                       GestureCase {"KnobDrag", 2, Gesture::Drag}, GestureCase {"KnobWheel", 2, Gesture::WheelUp},
                       GestureCase {"KnobKey", 2, Gesture::KeyDown}),
    [] (const ::testing::TestParamInfo<GestureCase>& info) { return std::string (info.param.name); });

TEST_F (Binding, AnEditOnTheCatchSelectorRetargetsItsSlot)
{
	// The slot has to start at 74 for the 75 below to mean one step.
	ASSERT_EQ (controller->catchSlotController (0), 74);
	ASSERT_EQ (attach (), kResultOk);
	frame ()->setFocusView (control (0));
	// The selector has 127 steps, so one key press moves it by exactly one controller number.
	driver->key (zek::gui::IOffscreenEditor::kKeyUp);
	EXPECT_EQ (controller->catchSlotController (0), 75) << "setParamNormalized ran for the editor's edit";
	// One key press is a complete edit with a single value in it.
	EXPECT_EQ (handler.calls (), (std::vector<std::string> {"begin 3", "perform 3", "end 3"}));
}

} // namespace
} // namespace editortest
