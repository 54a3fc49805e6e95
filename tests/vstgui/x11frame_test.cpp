// The X11 frame on a real X server: a frame with a knob embedded in a test
// host's top-level window, driven through the host's poll run loop with input
// the server takes as real.
#include "framework/gui/hostrunloop.h"
#include "framework/gui/vectorknob.h"
#include "hostkit/pollrunloop.h"
#include "hostkit/x11hostwindow.h"
#include "hostkit/xvfbserver.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/platform/linux/x11runloop.h"
#include "vstgui/lib/vstguiinit.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VSTGUI;
using namespace std::chrono_literals;
using hostkit::Capture;
using hostkit::PollRunLoop;
using hostkit::X11HostWindow;
using hostkit::XvfbServer;

constexpr uint32_t kBackground = 0x1e2024;
const CRect kFrameSize (0, 0, 200, 100);
const CRect kKnobRect (60, 10, 140, 90);

struct EditLog : IControlListener
{
	std::vector<std::string> calls;
	void valueChanged (CControl*) override { calls.push_back ("valueChanged"); }
	void controlBeginEdit (CControl*) override { calls.push_back ("beginEdit"); }
	void controlEndEdit (CControl*) override { calls.push_back ("endEdit"); }
};

struct PlainEditor : VSTGUIEditorInterface
{
};

class X11FrameTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite () { server = new XvfbServer; }
	static void TearDownTestSuite ()
	{
		delete server;
		server = nullptr;
	}

	void SetUp () override
	{
		ASSERT_TRUE (server->running ()) << server->failure;
		VSTGUI::init (nullptr);
		host = std::make_unique<X11HostWindow> (400, 300);
		ASSERT_TRUE (host->ok ()) << "no connection to the test's X server " << server->display ();
		frame = new CFrame (kFrameSize, &editor);
		frame->setBackgroundColor (CColor (0x1e, 0x20, 0x24));
		knob = new zek::gui::VectorKnob (kKnobRect, &log, 7);
		knob->setValue (0.5f);
		frame->addView (knob);
	}
	void TearDown () override
	{
		if (frame)
			frame->close ();
		frame = nullptr;
		VSTGUI::exit ();
		host.reset ();
	}

	bool open ()
	{
		config.runLoop = owned<X11::IRunLoop> (new zek::gui::HostRunLoop (&runLoop));
		return frame->open (host->parentHandle (), PlatformType::kX11EmbedWindowID, &config);
	}
	xcb_window_t child () const
	{
		auto c = host->children ();
		return c.size () == 1 ? c.front () : XCB_NONE;
	}
	/** Runs the loop until the child window shows the frame's background at a corner. */
	Capture paintedCapture ()
	{
		Capture shot;
		runLoop.runUntil (
		    [&] {
			    // Both corners: a window that just grew shows its new part unpainted for a while.
			    shot = host->capture (child ());
			    return shot.width > 2 && shot.at (1, 1) == kBackground &&
			           shot.at (shot.width - 2, shot.height - 2) == kBackground;
		    },
		    3s);
		return shot;
	}
	/** Lets the frame take the input that the server has queued for it. */
	void settle () { runLoop.run (50ms); }

	static XvfbServer* server;
	std::unique_ptr<X11HostWindow> host;
	PollRunLoop runLoop;
	X11::FrameConfig config;
	PlainEditor editor;
	EditLog log;
	CFrame* frame {nullptr};
	zek::gui::VectorKnob* knob {nullptr};
};

XvfbServer* X11FrameTest::server = nullptr;

TEST_F (X11FrameTest, OpensOnePaintedChildWindowWatchedByTheHostRunLoop)
{
	ASSERT_TRUE (open ());
	ASSERT_NE (child (), XCB_NONE);
	EXPECT_EQ (host->size (child ()), std::make_pair (200, 100));
	EXPECT_EQ (runLoop.eventHandlerCount (), 1u);
	const Capture shot = paintedCapture ();
	ASSERT_EQ (shot.width, 200);
	// Only the knob draws over the background.
	EXPECT_EQ (shot.countNot (kBackground, 0, 0, 60, 100), 0);
	EXPECT_EQ (shot.countNot (kBackground, 140, 0, 200, 100), 0);
	EXPECT_GT (shot.countNot (kBackground, 60, 10, 140, 90), 200);
}

TEST_F (X11FrameTest, DragWheelAndKeysEditTheKnobAndRepaintIt)
{
	ASSERT_TRUE (open ());
	const Capture before = paintedCapture ();
	host->drag (100, 50, 100, 10);
	settle ();
	ASSERT_FALSE (log.calls.empty ());
	EXPECT_EQ (log.calls.front (), "beginEdit");
	EXPECT_EQ (log.calls.back (), "endEdit");
	// 40 of the 200 pixels that span the range.
	EXPECT_NEAR (knob->getValue (), 0.7f, 0.011f);
	const Capture after = host->capture (child ());
	EXPECT_NE (before.pixels, after.pixels);

	const float dragged = knob->getValue ();
	host->moveTo (100, 50);
	host->press (4);
	host->release (4);
	settle ();
	EXPECT_GT (knob->getValue (), dragged);

	// The press gave the frame the keyboard and the knob the focus.
	const float wheeled = knob->getValue ();
	frame->setFocusView (knob);
	host->tapKey (XK_Down);
	settle ();
	EXPECT_LT (knob->getValue (), wheeled);
}

TEST_F (X11FrameTest, ZoomResizesTheChildWindowAndRepaintsAtTheNewScale)
{
	ASSERT_TRUE (open ());
	paintedCapture ();
	frame->setZoom (2.);
	settle ();
	EXPECT_EQ (host->size (child ()), std::make_pair (400, 200));
	const Capture shot = paintedCapture ();
	ASSERT_EQ (shot.width, 400);
	EXPECT_EQ (shot.countNot (kBackground, 0, 0, 120, 200), 0);
	EXPECT_GT (shot.countNot (kBackground, 120, 20, 280, 180), 800);
}

TEST_F (X11FrameTest, TimersRunOnTheHostRunLoopWhileAFrameIsOpen)
{
	ASSERT_TRUE (open ());
	int fired = 0;
	auto timer = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { ++fired; }, 5);
	EXPECT_EQ (runLoop.timerIntervals (), std::vector<uint64_t> {5});
	runLoop.runUntil ([&] { return fired >= 3; }, 2s);
	EXPECT_GE (fired, 3);
	timer->stop ();
	EXPECT_EQ (runLoop.timerCount (), 0u);
}

TEST_F (X11FrameTest, CloseLeavesNoWindowHandlerOrTimer)
{
	ASSERT_TRUE (open ());
	auto timer = makeOwned<CVSTGUITimer> ([] (CVSTGUITimer*) {}, 33);
	paintedCapture ();
	timer->stop ();
	frame->close ();
	frame = nullptr;
	host->sync ();
	EXPECT_TRUE (host->children ().empty ());
	EXPECT_EQ (runLoop.eventHandlerCount (), 0u);
	EXPECT_EQ (runLoop.timerCount (), 0u);
}

TEST_F (X11FrameTest, RefusedWithoutRunLoopOrParentAndLeavesNothing)
{
	X11::FrameConfig noRunLoop;
	EXPECT_FALSE (frame->open (host->parentHandle (), PlatformType::kX11EmbedWindowID, &noRunLoop));
	EXPECT_FALSE (frame->open (host->parentHandle (), PlatformType::kX11EmbedWindowID, nullptr));
	config.runLoop = owned<X11::IRunLoop> (new zek::gui::HostRunLoop (&runLoop));
	// An id no window has on this server.
	EXPECT_FALSE (frame->open (reinterpret_cast<void*> (uintptr_t {0x3fffffff}), PlatformType::kX11EmbedWindowID,
	                           &config));
	host->sync ();
	EXPECT_TRUE (host->children ().empty ());
	EXPECT_EQ (runLoop.eventHandlerCount (), 0u);
	EXPECT_FALSE (frame->isOpen ());
}

} // namespace
