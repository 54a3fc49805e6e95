// The built bundle's editor in a real window, as a DAW shows it: the host
// makes a top-level window, gives the view its IPlugFrame (on Linux one that
// offers the host's run loop), attaches the view with this system's window
// type, runs its event loop and drives the editor with input the window system
// takes as a user's. On Linux the window lives on an Xvfb of the test's own;
// the Windows build runs under wine's X11 driver (cmake/wine-x11-run.sh).
#include "../moduletestsupport.h"

#include "hostkit/editorhost.h"
#include "support/editrecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;
using hostkit::Capture;
using hostkit::EditorHost;
using hostkit::HostKey;

namespace {

constexpr uint32_t kBackground = 0x1e2024;
// The in-frame menu draws the entry under the mouse or the keys in this colour.
constexpr uint32_t kMenuHighlight = 0x4aa8ff;
constexpr ParamID kStepParam = 102;

class EditorWindow : public ::testing::Test
{
protected:
	void SetUp () override
	{
		std::string failure;
		host = EditorHost::create (420, 194, failure, offerRunLoop ());
		ASSERT_TRUE (host) << failure;
		controller = moduletest::createController ();
		ASSERT_TRUE (controller);
		controller->setComponentHandler (&handler);
		view = owned (controller->createView (ViewType::kEditor));
		ASSERT_TRUE (view);
		if (offerPlugFrame ())
			view->setFrame (host->plugFrame ());
	}
	void TearDown () override
	{
		if (view)
			view->removed ();
		view = nullptr;
		if (controller)
			controller->terminate ();
		controller = nullptr;
	}
	virtual bool offerRunLoop () const { return true; }
	virtual bool offerPlugFrame () const { return true; }

	tresult attach () { return view->attached (host->parentWindow (), host->windowType ()); }
	/** Runs the loop until the editor's window of that size shows the background at both corners. */
	Capture picture (int width, int height)
	{
		Capture shot;
		host->runUntil (
		    [&] {
			    shot = host->captureChild ();
			    return shot.width == width && shot.height == height && shot.at (1, 1) == kBackground &&
			           shot.at (width - 2, height - 2) == kBackground;
		    },
		    5000);
		return shot;
	}
	void settle () { host->run (60); }
	/** Runs the loop until a row of the editor's window shows the menu's highlight; answers
	 *  a point in the middle of that band, or (-1, -1) when none shows. */
	std::pair<int, int> highlightedEntry ()
	{
		std::pair<int, int> where {-1, -1};
		host->runUntil (
		    [&] {
			    const Capture shot = host->captureChild ();
			    for (int y = 0; y < shot.height; ++y)
				    for (int x = 0; x < shot.width; ++x)
					    if (shot.at (x, y) == kMenuHighlight)
					    {
						    int bottom = y;
						    while (bottom + 1 < shot.height && shot.at (x, bottom + 1) == kMenuHighlight)
							    ++bottom;
						    where = {x + 10, (y + bottom) / 2};
						    return true;
					    }
			    return false;
		    },
		    3000);
		return where;
	}
	/** Opens the scale menu with a click on its button and moves to "200 %" with the keys. */
	void openMenuOnTwoHundredPercent ()
	{
		host->click (399, 15);
		// The menu opens on "100 %", the checked entry; two steps down is "200 %".
		ASSERT_GE (highlightedEntry ().first, 0) << "the menu did not open";
		host->tapKey (HostKey::Down);
		host->tapKey (HostKey::Down);
		settle ();
	}

	std::unique_ptr<EditorHost> host;
	testsupport::EditRecorder handler;
	IPtr<IEditController> controller;
	IPtr<IPlugView> view;
};

TEST_F (EditorWindow, OpensAPaintedChildWindowAndLeavesNothingWhenRemoved)
{
	EXPECT_EQ (view->isPlatformTypeSupported (host->windowType ()), kResultTrue);
	for (const char* other : {kPlatformTypeHWND, kPlatformTypeX11EmbedWindowID})
	{
		if (std::strcmp (other, host->windowType ()) == 0)
			continue;
		EXPECT_EQ (view->isPlatformTypeSupported (other), kResultFalse) << other;
	}
	ASSERT_EQ (attach (), kResultOk);
	EXPECT_EQ (host->childCount (), 1u);
	EXPECT_EQ (host->childSize (), std::make_pair (420, 194));
	const Capture shot = picture (420, 194);
	ASSERT_EQ (shot.width, 420);
	EXPECT_EQ (shot.at (5, 100), kBackground);
	EXPECT_NE (shot.at (362, 90), kBackground) << "the knob is drawn";

	EXPECT_EQ (view->removed (), kResultOk);
	settle ();
	EXPECT_EQ (host->childCount (), 0u);
	EXPECT_EQ (host->registrations (), 0u) << "run-loop handlers or timers left with the host";
	// Attached again, it opens anew.
	ASSERT_EQ (attach (), kResultOk);
	EXPECT_EQ (picture (420, 194).width, 420);
}

TEST_F (EditorWindow, AnIdleEditorDrawsNothingAndWakesOnlyForItsTimers)
{
	ASSERT_EQ (attach (), kResultOk);
	picture (420, 194);
	settle ();
	const std::size_t wakeUps = host->windowWakeUps ();
	// Ten refresh periods with nothing to show: no paint, so no window event to wake for.
	host->run (330);
	EXPECT_EQ (host->windowWakeUps (), wakeUps);
}

TEST_F (EditorWindow, DragAndWheelOnTheKnobReachTheComponentHandler)
{
	ASSERT_EQ (attach (), kResultOk);
	const Capture before = picture (420, 194);
	const ParamValue start = controller->getParamNormalized (kStepParam);
	host->drag (362, 90, 362, 30);
	settle ();
	const auto calls = handler.calls ();
	ASSERT_FALSE (calls.empty ());
	EXPECT_EQ (calls.front (), "begin 102");
	EXPECT_EQ (calls.back (), "end 102");
	EXPECT_NE (std::find (calls.begin (), calls.end (), "perform 102"), calls.end ());
	EXPECT_GT (controller->getParamNormalized (kStepParam), start);
	EXPECT_NE (host->captureChild ().pixels, before.pixels);

	handler.log.clear ();
	const ParamValue dragged = controller->getParamNormalized (kStepParam);
	host->moveTo (362, 90);
	host->wheel (-1);
	settle ();
	EXPECT_LT (controller->getParamNormalized (kStepParam), dragged);
	ASSERT_FALSE (handler.calls ().empty ());
	EXPECT_EQ (handler.calls ().front (), "begin 102");
	EXPECT_EQ (handler.calls ().back (), "end 102");
}

enum class Pick
{
	Mouse,
	Keyboard
};

class EditorWindowScaleMenu : public EditorWindow, public ::testing::WithParamInterface<Pick>
{
};

TEST_P (EditorWindowScaleMenu, TwoHundredPercentResizesTheHostWindowAndTheEditor)
{
	ASSERT_EQ (attach (), kResultOk);
	picture (420, 194);
	openMenuOnTwoHundredPercent ();
	if (GetParam () == Pick::Keyboard)
		host->tapKey (HostKey::Return);
	else
	{
		const auto [x, y] = highlightedEntry ();
		ASSERT_GE (x, 0);
		host->click (x, y);
	}
	settle ();
	ASSERT_EQ (host->resizes ().size (), 1u);
	EXPECT_EQ (host->resizes ().front ().getWidth (), 840);
	EXPECT_EQ (host->resizes ().front ().getHeight (), 388);
	EXPECT_EQ (host->windowSize (), std::make_pair (840, 388));
	EXPECT_EQ (host->childSize (), std::make_pair (840, 388));
	const Capture shot = picture (840, 388);
	ASSERT_EQ (shot.width, 840);
	EXPECT_EQ (shot.at (10, 200), kBackground);
	EXPECT_NE (shot.at (724, 180), kBackground) << "the knob is drawn at twice the size";
	EXPECT_TRUE (handler.calls ().empty ()) << "choosing a scale edits no parameter";
}

INSTANTIATE_TEST_SUITE_P (Picks, EditorWindowScaleMenu, ::testing::Values (Pick::Mouse, Pick::Keyboard),
                          [] (const ::testing::TestParamInfo<Pick>& info) {
	                          return std::string (info.param == Pick::Mouse ? "Mouse" : "Keyboard");
                          });

#ifdef _WIN32
class EditorWindowWithoutPlugFrame : public EditorWindow
{
protected:
	bool offerPlugFrame () const override { return false; }
};

TEST_F (EditorWindowWithoutPlugFrame, ChoosingAScaleStillRescalesTheEditor)
{
	// Nothing can ask the host to follow, but the editor's own window does.
	ASSERT_EQ (attach (), kResultOk);
	picture (420, 194);
	openMenuOnTwoHundredPercent ();
	host->tapKey (HostKey::Return);
	settle ();
	EXPECT_TRUE (host->resizes ().empty ());
	ViewRect size {};
	ASSERT_EQ (view->getSize (&size), kResultOk);
	EXPECT_EQ (size.getWidth (), 840);
	EXPECT_EQ (size.getHeight (), 388);
	EXPECT_EQ (host->childSize (), std::make_pair (840, 388));
}
#else
class EditorWindowWithoutRunLoop : public EditorWindow
{
protected:
	bool offerRunLoop () const override { return false; }
};

TEST_F (EditorWindowWithoutRunLoop, IsRefusedAndLeavesNothing)
{
	// A Linux editor lives on the host's run loop; without one it cannot open.
	EXPECT_EQ (attach (), kResultFalse);
	settle ();
	EXPECT_EQ (host->childCount (), 0u);
	EXPECT_EQ (host->registrations (), 0u);
}
#endif

} // namespace
