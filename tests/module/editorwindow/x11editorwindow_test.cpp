// The built bundle's editor in a real X11 window, as a Linux DAW shows it: the
// host makes a top-level window on an X server (an Xvfb of the test's own),
// gives the view an IPlugFrame that offers its run loop, attaches the view as
// "X11EmbedWindowID", pumps the loop and drives the editor with input the
// server treats as real.
#include "hostkit/pluginmodule.h"
#include "hostkit/x11hostwindow.h"
#include "hostkit/x11plugframe.h"
#include "hostkit/xvfbserver.h"
#include "support/editrecorder.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace std::chrono_literals;

namespace {

constexpr uint32_t kBackground = 0x1e2024;
// The in-frame menu draws the entry under the mouse or the keys in this colour.
constexpr uint32_t kMenuHighlight = 0x4aa8ff;
constexpr ParamID kStepParam = 102;

class X11EditorWindow : public ::testing::Test
{
protected:
	static void SetUpTestSuite ()
	{
		server = new hostkit::XvfbServer;
		std::string error;
		module = hostkit::PluginModule::load (LUMBRA_BUNDLE_PATH, error).release ();
		ASSERT_NE (module, nullptr) << error;
	}
	static void TearDownTestSuite ()
	{
		delete module;
		module = nullptr;
		delete server;
		server = nullptr;
	}

	void SetUp () override
	{
		ASSERT_TRUE (server->running ()) << server->failure;
		window = std::make_unique<hostkit::X11HostWindow> (420, 194);
		ASSERT_TRUE (window->ok ()) << "no connection to the test's X server " << server->display ();
		plugFrame = std::make_unique<hostkit::X11PlugFrame> (*window, offerRunLoop ());
		PClassInfo info {};
		ASSERT_EQ (module->factory ()->getClassInfo (1, &info), kResultOk);
		IEditController* made = nullptr;
		ASSERT_EQ (module->factory ()->createInstance (info.cid, IEditController::iid, reinterpret_cast<void**> (&made)),
		           kResultOk);
		controller = owned (made);
		ASSERT_EQ (controller->initialize (&host), kResultOk);
		controller->setComponentHandler (&handler);
		view = owned (controller->createView (ViewType::kEditor));
		ASSERT_TRUE (view);
		view->setFrame (plugFrame.get ());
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

	tresult attach () { return view->attached (window->parentHandle (), kPlatformTypeX11EmbedWindowID); }
	xcb_window_t child () const
	{
		auto c = window->children ();
		return c.size () == 1 ? c.front () : XCB_NONE;
	}
	/** Pumps until the editor's window of that size shows the background at both corners. */
	hostkit::Capture picture (int width, int height)
	{
		hostkit::Capture shot;
		plugFrame->runLoop.runUntil (
		    [&] {
			    shot = window->capture (child ());
			    return shot.width == width && shot.height == height && shot.at (1, 1) == kBackground &&
			           shot.at (width - 2, height - 2) == kBackground;
		    },
		    5s);
		return shot;
	}
	void settle () { plugFrame->runLoop.run (60ms); }
	/** Pumps until a row of the editor's window shows the menu's highlight; -1 when none does. */
	int highlightedRow ()
	{
		int row = -1;
		plugFrame->runLoop.runUntil (
		    [&] {
			    const auto shot = window->capture (child ());
			    for (int y = 0; y < shot.height && row < 0; ++y)
				    for (int x = 0; x < shot.width; ++x)
					    if (shot.at (x, y) == kMenuHighlight)
					    {
						    // The middle of the highlighted band.
						    int bottom = y;
						    while (bottom + 1 < shot.height && shot.at (x, bottom + 1) == kMenuHighlight)
							    ++bottom;
						    row = (y + bottom) / 2;
						    highlightX = x + 10;
						    break;
					    }
			    return row >= 0;
		    },
		    3s);
		return row;
	}

	static hostkit::XvfbServer* server;
	static hostkit::PluginModule* module;
	std::unique_ptr<hostkit::X11HostWindow> window;
	std::unique_ptr<hostkit::X11PlugFrame> plugFrame;
	HostApplication host;
	testsupport::EditRecorder handler;
	IPtr<IEditController> controller;
	IPtr<IPlugView> view;
	int highlightX {0};
};

hostkit::XvfbServer* X11EditorWindow::server = nullptr;
hostkit::PluginModule* X11EditorWindow::module = nullptr;

TEST_F (X11EditorWindow, OpensOnTheHostRunLoopPaintsAndLeavesNothingWhenRemoved)
{
	EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
	EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultFalse);
	ASSERT_EQ (attach (), kResultOk);
	ASSERT_NE (child (), XCB_NONE);
	EXPECT_EQ (window->size (child ()), std::make_pair (420, 194));
	// The connection's handler and the 33 ms refresh, nothing else.
	EXPECT_EQ (plugFrame->runLoop.eventHandlerCount (), 1u);
	EXPECT_EQ (plugFrame->runLoop.timerIntervals (), std::vector<uint64_t> {33});
	const auto shot = picture (420, 194);
	ASSERT_EQ (shot.width, 420);
	EXPECT_EQ (shot.at (5, 100), kBackground);
	EXPECT_NE (shot.at (362, 90), kBackground) << "the knob is drawn";

	EXPECT_EQ (view->removed (), kResultOk);
	window->sync ();
	EXPECT_TRUE (window->children ().empty ());
	EXPECT_EQ (plugFrame->runLoop.eventHandlerCount (), 0u);
	EXPECT_EQ (plugFrame->runLoop.timerCount (), 0u);
	// Attached again, it opens anew.
	ASSERT_EQ (attach (), kResultOk);
	EXPECT_EQ (picture (420, 194).width, 420);
}

TEST_F (X11EditorWindow, DragAndWheelOnTheKnobReachTheComponentHandler)
{
	ASSERT_EQ (attach (), kResultOk);
	const auto before = picture (420, 194);
	const ParamValue start = controller->getParamNormalized (kStepParam);
	window->drag (362, 90, 362, 30);
	settle ();
	const auto calls = handler.calls ();
	ASSERT_FALSE (calls.empty ());
	EXPECT_EQ (calls.front (), "begin 102");
	EXPECT_EQ (calls.back (), "end 102");
	EXPECT_NE (std::find (calls.begin (), calls.end (), "perform 102"), calls.end ());
	EXPECT_GT (controller->getParamNormalized (kStepParam), start);
	EXPECT_NE (window->capture (child ()).pixels, before.pixels);

	handler.log.clear ();
	const ParamValue dragged = controller->getParamNormalized (kStepParam);
	window->moveTo (362, 90);
	window->press (5);
	window->release (5);
	settle ();
	EXPECT_LT (controller->getParamNormalized (kStepParam), dragged);
	EXPECT_EQ (handler.calls ().front (), "begin 102");
	EXPECT_EQ (handler.calls ().back (), "end 102");
}

enum class Pick
{
	Mouse,
	Keyboard
};

class X11EditorScaleMenu : public X11EditorWindow, public ::testing::WithParamInterface<Pick>
{
};

TEST_P (X11EditorScaleMenu, TwoHundredPercentFromTheMenuResizesTheHostWindowAndTheEditor)
{
	ASSERT_EQ (attach (), kResultOk);
	picture (420, 194);
	window->click (399, 15);
	// The menu opens on "100 %", the checked entry; two steps down is "200 %".
	ASSERT_GE (highlightedRow (), 0) << "the menu did not open";
	window->tapKey (XK_Down);
	window->tapKey (XK_Down);
	settle ();
	if (GetParam () == Pick::Keyboard)
		window->tapKey (XK_Return);
	else
	{
		const int row = highlightedRow ();
		ASSERT_GE (row, 0);
		window->click (highlightX, row);
	}
	settle ();
	ASSERT_EQ (plugFrame->resizes.size (), 1u);
	EXPECT_EQ (plugFrame->resizes.front ().getWidth (), 840);
	EXPECT_EQ (plugFrame->resizes.front ().getHeight (), 388);
	EXPECT_EQ (window->size (window->id ()), std::make_pair (840, 388));
	EXPECT_EQ (window->size (child ()), std::make_pair (840, 388));
	const auto shot = picture (840, 388);
	ASSERT_EQ (shot.width, 840);
	EXPECT_EQ (shot.at (10, 200), kBackground);
	EXPECT_NE (shot.at (724, 180), kBackground) << "the knob is drawn at twice the size";
	EXPECT_TRUE (handler.calls ().empty ()) << "choosing a scale edits no parameter";
}

INSTANTIATE_TEST_SUITE_P (Picks, X11EditorScaleMenu, ::testing::Values (Pick::Mouse, Pick::Keyboard),
                          [] (const ::testing::TestParamInfo<Pick>& info) {
	                          return std::string (info.param == Pick::Mouse ? "Mouse" : "Keyboard");
                          });

class X11EditorWithoutRunLoop : public X11EditorWindow
{
protected:
	bool offerRunLoop () const override { return false; }
};

TEST_F (X11EditorWithoutRunLoop, IsRefusedAndLeavesNothing)
{
	EXPECT_EQ (attach (), kResultFalse);
	window->sync ();
	EXPECT_TRUE (window->children ().empty ());
	EXPECT_EQ (plugFrame->runLoop.eventHandlerCount (), 0u);
	EXPECT_EQ (plugFrame->runLoop.timerCount (), 0u);
}

} // namespace
