#include "guitestsupport.h"

#include <gtest/gtest.h>

namespace zek::gui::test {
namespace {

using namespace VSTGUI;

/** Logs the events it receives, with the position it saw. */
struct Probe : CView
{
	Probe (const CRect& r, bool consume = true) : CView (r), consume (consume) { setWantsFocus (true); }
	std::vector<std::string> log;
	std::vector<CPoint> positions;
	int draws {0};
	bool consume;

	void note (const char* what, Event& e, const CPoint& p)
	{
		log.push_back (what);
		positions.push_back (p);
		if (consume)
			e.consumed = true;
	}
	void onMouseDownEvent (MouseDownEvent& e) override { note ("down", e, e.mousePosition); }
	void onMouseMoveEvent (MouseMoveEvent& e) override { note ("move", e, e.mousePosition); }
	void onMouseUpEvent (MouseUpEvent& e) override { note ("up", e, e.mousePosition); }
	void onMouseCancelEvent (MouseCancelEvent& e) override { note ("cancel", e, {}); }
	void onMouseEnterEvent (MouseEnterEvent& e) override { note ("enter", e, e.mousePosition); }
	void onMouseExitEvent (MouseExitEvent& e) override { note ("exit", e, e.mousePosition); }
	void onMouseWheelEvent (MouseWheelEvent& e) override { note ("wheel", e, e.mousePosition); }
	void onKeyboardEvent (KeyboardEvent& e) override { note ("key", e, {}); }
	void draw (CDrawContext*) override
	{
		++draws;
		setDirty (false);
	}
};

using Frame = FrameTest;

TEST_F (Frame, MouseGoesToTheTopmostMouseEnabledView)
{
	auto* below = add (new Probe ({10, 10, 60, 60}));
	auto* above = add (new Probe ({30, 30, 80, 80}));
	auto* passive = add (new Probe ({0, 0, 100, 100}));
	passive->setMouseEnabled (false);

	EXPECT_TRUE (mouseDown (40, 40));
	EXPECT_TRUE (above->log.size () >= 1 && above->log.back () == "down");
	EXPECT_TRUE (below->log.empty ());
	mouseUp (40, 40);
	EXPECT_TRUE (mouseDown (15, 15));
	EXPECT_EQ (below->log.back (), "down");
	EXPECT_TRUE (passive->log.empty ());
	EXPECT_FALSE (mouseDown (150, 90)) << "nothing lies there";
}

TEST_F (Frame, PressCapturesMovesAndReleaseUntilTheButtonComesUp)
{
	auto* a = add (new Probe ({10, 10, 50, 50}));
	auto* b = add (new Probe ({100, 10, 150, 50}));
	mouseDown (20, 20);
	mouseMove (120, 20);
	mouseUp (120, 20);
	EXPECT_EQ (a->log, (std::vector<std::string> {"enter", "down", "move", "up", "exit"}));
	EXPECT_EQ (b->log, (std::vector<std::string> {"enter"}));
	mouseMove (130, 20);
	EXPECT_EQ (b->log.back (), "move");
}

TEST_F (Frame, UnconsumedPressCapturesNothing)
{
	auto* a = add (new Probe ({10, 10, 50, 50}, false));
	auto* b = add (new Probe ({100, 10, 150, 50}));
	EXPECT_FALSE (mouseDown (20, 20));
	mouseMove (120, 20);
	EXPECT_EQ (a->log.back (), "exit");
	EXPECT_EQ (b->log, (std::vector<std::string> {"enter", "move"}));
}

TEST_F (Frame, CancelGoesToThePressedViewOnce)
{
	auto* a = add (new Probe ({10, 10, 50, 50}));
	mouseDown (20, 20);
	mouseCancel ();
	mouseCancel ();
	EXPECT_EQ (a->log, (std::vector<std::string> {"enter", "down", "cancel"}));
}

TEST_F (Frame, LeavingTheWindowExitsTheHoveredView)
{
	auto* a = add (new Probe ({10, 10, 50, 50}));
	mouseMove (20, 20);
	MouseExitEvent leave ({300, 300});
	frame->dispatchEvent (leave);
	EXPECT_EQ (a->log, (std::vector<std::string> {"enter", "move", "exit"}));
}

TEST_F (Frame, PositionsReachViewsUnzoomed)
{
	auto* a = add (new Probe ({10, 10, 50, 50}));
	ASSERT_TRUE (frame->setZoom (2));
	EXPECT_EQ (frame->getViewSize (), CRect (0, 0, 400, 200));
	EXPECT_TRUE (mouseDown (60, 80));
	EXPECT_EQ (a->positions.back (), CPoint (30, 40));
	EXPECT_TRUE (wheel (30, 30, 1));
	EXPECT_EQ (a->positions.back (), CPoint (15, 15));
	EXPECT_FALSE (mouseDown (19, 19)) << "(9.5, 9.5) lies outside";
}

TEST_F (Frame, WheelGoesToTheViewUnderThePointer)
{
	auto* a = add (new Probe ({10, 10, 50, 50}));
	auto* b = add (new Probe ({100, 10, 150, 50}));
	frame->setFocusView (a);
	EXPECT_TRUE (wheel (120, 20, -1));
	EXPECT_EQ (b->log.back (), "wheel");
	EXPECT_TRUE (a->log.empty ());
}

TEST_F (Frame, KeysGoToTheFocusViewAndTabMovesTheFocus)
{
	auto* a = add (new Probe ({10, 10, 50, 50}, false));
	auto* skipped = add (new Probe ({60, 10, 80, 50}));
	skipped->setWantsFocus (false);
	auto* b = add (new Probe ({100, 10, 150, 50}, false));
	EXPECT_FALSE (key (VirtualKey::Return)) << "no focus view";
	frame->setFocusView (a);
	EXPECT_FALSE (key (VirtualKey::Space));
	EXPECT_EQ (a->log.back (), "key");
	EXPECT_TRUE (key (VirtualKey::Tab));
	EXPECT_EQ (frame->getFocusView (), b);
	EXPECT_TRUE (key (VirtualKey::Tab));
	EXPECT_EQ (frame->getFocusView (), a);
	EXPECT_TRUE (skipped->log.empty ());
}

TEST_F (Frame, LosingTheKeyboardKeepsTheDragAndAPassedKeyBringsTheFocusBack)
{
	auto* a = add (new Probe ({10, 10, 50, 50}));
	frame->setFocusView (a);
	mouseDown (20, 20);
	frame->platformOnActivate (false);
	EXPECT_EQ (frame->getFocusView (), nullptr) << "no ring in a window without the keyboard";
	mouseMove (120, 20);
	mouseUp (120, 20);
	EXPECT_EQ (a->log, (std::vector<std::string> {"enter", "down", "move", "up", "exit"})) << "the drag was cut";
	// A key while the window lacks the keyboard is one a host passed on: the focus view takes it.
	EXPECT_TRUE (key (VirtualKey::Up));
	EXPECT_EQ (frame->getFocusView (), a);
	EXPECT_EQ (a->log.back (), "key");
}

TEST_F (Frame, RemovedViewsLoseFocusAndCapture)
{
	auto* a = add (new Probe ({10, 10, 50, 50}));
	frame->setFocusView (a);
	mouseDown (20, 20);
	frame->removeView (a);
	EXPECT_EQ (frame->getFocusView (), nullptr);
	EXPECT_FALSE (mouseUp (20, 20));
	EXPECT_FALSE (key (VirtualKey::Return));
}

TEST_F (Frame, DrawsOnlyWhatBecameDirty)
{
	auto* a = add (new Probe ({10, 10, 50, 50}));
	auto* b = add (new Probe ({100, 10, 150, 50}));
	EXPECT_TRUE (window->render ());
	EXPECT_EQ (a->draws, 1);
	EXPECT_EQ (b->draws, 1);
	EXPECT_FALSE (window->render ()) << "nothing changed";

	a->invalid ();
	EXPECT_TRUE (a->isDirty ());
	EXPECT_EQ (window->getDirtyRect (), CRect (10, 10, 50, 50));
	window->render ();
	EXPECT_EQ (a->draws, 2);
	EXPECT_EQ (b->draws, 1);
	EXPECT_FALSE (a->isDirty ());
}

TEST_F (Frame, InvalidRectsAreZoomedAndRoundedOut)
{
	auto* a = add (new Probe ({10.25, 10, 50, 50.5}));
	window->render ();
	frame->setZoom (1.5);
	window->render ();
	a->invalid ();
	EXPECT_EQ (window->getDirtyRect (), CRect (15, 15, 75, 76));
}

TEST_F (Frame, SizeAndSwitches)
{
	EXPECT_TRUE (frame->setSize (300, 150));
	EXPECT_EQ (window->getBuffer ().getWidth (), 300);
	EXPECT_EQ (window->getBuffer ().getHeight (), 150);
	EXPECT_FALSE (frame->setZoom (0));
	EXPECT_FALSE (frame->setZoom (-1));
	frame->setFocusDrawingEnabled (false);
	EXPECT_FALSE (frame->focusDrawingEnabled ());
	frame->enableTooltips (false);
	EXPECT_FALSE (frame->tooltipsEnabled ());
	frame->setBackgroundColor ({1, 2, 3, 255});
	EXPECT_EQ (frame->getBackgroundColor (), CColor (1, 2, 3, 255));
}

TEST_F (Frame, NestedViewsSeeTheirContainersCoordinates)
{
	auto* box = add (new CViewContainer (CRect (50, 20, 150, 80)));
	auto* inner = new Probe ({10, 10, 30, 30});
	box->addView (inner);
	EXPECT_EQ (inner->getFrame (), frame);
	EXPECT_TRUE (mouseDown (65, 35));
	EXPECT_EQ (inner->positions.back (), CPoint (15, 15));
	window->render ();
	inner->invalid ();
	EXPECT_EQ (window->getDirtyRect (), CRect (60, 30, 80, 50));
}

struct Focusable : CControl
{
	using CControl::CControl;
	void draw (CDrawContext*) override { setDirty (false); }
};

TEST_F (Frame, FocusDrawingOutlinesTheFocusViewOnlyWhenSwitchedOn)
{
	const CColor background {0, 0, 0, 255}, ring {255, 0, 0, 255};
	frame->setBackgroundColor (background);
	frame->setFocusColor (ring);
	frame->setFocusWidth (2);
	auto* control = add (new Focusable (CRect (40, 40, 60, 60)));
	frame->setFocusView (control);
	frame->setFocusDrawingEnabled (false);
	window->renderAll ();
	EXPECT_EQ (window->getBuffer ().getPixel (39, 50), background);
	frame->setFocusDrawingEnabled (true);
	window->renderAll ();
	EXPECT_EQ (window->getBuffer ().getPixel (39, 50), ring);
	EXPECT_EQ (window->getBuffer ().getPixel (50, 50), background);
}

TEST (FrameLifetime, CloseReleasesTheFrameAndItsViews)
{
	auto* frame = new CFrame (CRect (0, 0, 50, 50), nullptr);
	auto* view = new CView (CRect (0, 0, 10, 10));
	view->remember ();
	frame->addView (view);
	ASSERT_TRUE (frame->open (nullptr));
	EXPECT_FALSE (frame->open (nullptr)) << "already open";
	frame->close ();
	EXPECT_EQ (view->getNbReference (), 1);
	EXPECT_FALSE (view->isAttached ());
	view->forget ();
}

} // namespace
} // namespace zek::gui::test
