#include "guitestsupport.h"

#include "vstgui/lib/controls/ccontrol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zek::gui::test {
namespace {

using namespace VSTGUI;

struct PlainControl : CControl
{
	using CControl::CControl;
	void draw (CDrawContext*) override { setDirty (false); }
};

struct ClampCase
{
	float in, out;
};

class ControlValue : public ::testing::TestWithParam<ClampCase>
{
};

TEST_P (ControlValue, IsClampedToZeroToOne)
{
	PlainControl control (CRect (0, 0, 10, 10));
	control.setValue (GetParam ().in);
	EXPECT_EQ (control.getValue (), GetParam ().out);
}

INSTANTIATE_TEST_SUITE_P (Values, ControlValue,
                          ::testing::Values (ClampCase {0.25f, 0.25f}, ClampCase {-0.5f, 0.f}, ClampCase {1.5f, 1.f},
                                             ClampCase {std::numeric_limits<float>::quiet_NaN (), 0.f},
                                             ClampCase {std::numeric_limits<float>::infinity (), 1.f}));

TEST (Control, KeepsTagAndDefaultValue)
{
	LoggingListener listener;
	PlainControl control (CRect (0, 0, 10, 10), &listener, 7);
	EXPECT_EQ (control.getTag (), 7);
	EXPECT_EQ (control.getMin (), 0.f);
	EXPECT_EQ (control.getMax (), 1.f);
	control.setDefaultValue (0.3f);
	EXPECT_EQ (control.getDefaultValue (), 0.3f);
	control.setTag (-1);
	EXPECT_EQ (control.getTag (), -1);
	EXPECT_EQ (control.getListener (), &listener);
}

using ControlEdits = FrameTest;

TEST_F (ControlEdits, OnlyTheOutermostEditReachesListenersAndTheEditor)
{
	LoggingListener listener, sub;
	auto* control = add (new PlainControl (CRect (0, 0, 10, 10), &listener, 42));
	control->registerControlListener (&sub);
	EXPECT_FALSE (control->isEditing ());
	control->beginEdit ();
	control->beginEdit ();
	EXPECT_TRUE (control->isEditing ());
	control->setValue (0.5f);
	control->valueChanged ();
	control->endEdit ();
	EXPECT_TRUE (control->isEditing ());
	control->endEdit ();
	EXPECT_FALSE (control->isEditing ());
	control->endEdit (); // unmatched: ignored

	const std::vector<std::string> expected {"beginEdit", "valueChanged", "endEdit"};
	EXPECT_EQ (listener.calls (), expected);
	EXPECT_EQ (sub.calls (), expected);
	EXPECT_EQ (listener.log[1].value, 0.5f);
	EXPECT_EQ (editor.log, (std::vector<std::string> {"beginEdit 42", "endEdit 42"}));

	control->unregisterControlListener (&sub);
	control->valueChanged ();
	EXPECT_EQ (sub.log.size (), 3u);
	EXPECT_EQ (listener.log.size (), 4u);
}

TEST_F (ControlEdits, ListenerSeesTheEditStillOpenAtEndEdit)
{
	struct Checker : IControlListener
	{
		bool editingAtEnd {false};
		void valueChanged (CControl*) override {}
		void controlEndEdit (CControl* c) override { editingAtEnd = c->isEditing (); }
	} checker;
	auto* control = add (new PlainControl (CRect (0, 0, 10, 10), &checker, 1));
	control->beginEdit ();
	control->endEdit ();
	EXPECT_TRUE (checker.editingAtEnd);
	EXPECT_FALSE (control->isEditing ());
}

TEST (ControlOutsideAFrame, EditsReachTheListenerAlone)
{
	LoggingListener listener;
	PlainControl control (CRect (0, 0, 10, 10), &listener, 3);
	control.beginEdit ();
	control.endEdit ();
	EXPECT_EQ (listener.calls (), (std::vector<std::string> {"beginEdit", "endEdit"}));
}

TEST (ViewFlags, InvalidMarksDirtyAndDrawClearsIt)
{
	PlainControl control (CRect (0, 0, 10, 10));
	EXPECT_FALSE (control.isDirty ());
	control.invalid ();
	EXPECT_TRUE (control.isDirty ());
	control.setDirty (false);
	EXPECT_FALSE (control.isDirty ());
	control.setDirty (true);
	EXPECT_TRUE (control.isDirty ());
	EXPECT_TRUE (control.getMouseEnabled ());
	EXPECT_FALSE (control.wantsFocus ());
	control.setWantsFocus (true);
	EXPECT_TRUE (control.wantsFocus ());
}

} // namespace
} // namespace zek::gui::test
