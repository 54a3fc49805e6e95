// The option menu drawn inside an offscreen frame: where it appears, what it
// draws, and how mouse and keys choose or dismiss, with nothing reaching the
// views below it while it is open.
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/lib/controls/coptionmenu.h"
#include "vstgui/lib/controls/coptionmenupopup.h"
#include "vstgui/lib/platform/offscreen/offscreenframe.h"
#include "vstgui/lib/vstguiinit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace VSTGUI;

const CColor kBackground {30, 32, 36, 255};

/** A control that counts the presses, wheel turns and keys it gets. */
class CountingControl : public CControl
{
public:
	using CControl::CControl;
	CBaseObject* newCopy () const override { return nullptr; }
	void draw (CDrawContext*) override { setDirty (false); }
	void onMouseDownEvent (MouseDownEvent& e) override
	{
		++events;
		e.consumed = true;
	}
	void onMouseWheelEvent (MouseWheelEvent& e) override
	{
		++events;
		e.consumed = true;
	}
	void onKeyboardEvent (KeyboardEvent& e) override
	{
		++events;
		e.consumed = true;
	}
	int events = 0;
};

class OptionMenuPopup : public ::testing::Test
{
protected:
	void SetUp () override
	{
		VSTGUI::init (nullptr);
		frame = new CFrame (CRect (0, 0, 300, 200), nullptr);
		frame->setBackgroundColor (kBackground);
		below = new CountingControl (CRect (0, 0, 300, 200));
		frame->addView (below);
		ASSERT_TRUE (frame->open (nullptr));
		window = dynamic_cast<OffscreenFrame*> (frame->getPlatformFrame ());
		ASSERT_NE (window, nullptr);
		frame->setFocusView (below);
		menu = makeOwned<COptionMenu> ();
		menu->addEntry ("First");
		menu->addEntry ("Second", -1, CMenuItem::kChecked);
		menu->addEntry ("Off", -1, CMenuItem::kDisabled);
		menu->addSeparator ();
		menu->addEntry ("Last");
	}
	void TearDown () override
	{
		menu = nullptr;
		if (frame)
			frame->close ();
		VSTGUI::exit ();
	}

	void popUp (CPoint where = {20, 30})
	{
		ASSERT_TRUE (menu->popup (frame, where, [this] (COptionMenu* m) { results.push_back (m->getLastResult ()); }));
		ASSERT_NE (popup (), nullptr);
	}
	COptionMenuPopup* popup () const { return window->getOpenMenuPopup (); }
	void press (CPoint p)
	{
		MouseDownEvent e (p, MouseButton::Left);
		frame->dispatchEvent (e);
	}
	void release (CPoint p)
	{
		MouseUpEvent e (p, MouseButton::Left);
		frame->dispatchEvent (e);
	}
	void click (CPoint p)
	{
		press (p);
		release (p);
	}
	void key (VirtualKey k)
	{
		KeyboardEvent e (EventType::KeyDown, k);
		frame->dispatchEvent (e);
	}
	CPoint entryCentre (int32_t index) const
	{
		const CRect r = popup ()->getEntryRect (index);
		return {r.getCenter ().x * frame->getZoom (), r.getCenter ().y * frame->getZoom ()};
	}

	CFrame* frame {nullptr};
	OffscreenFrame* window {nullptr};
	CountingControl* below {nullptr};
	SharedPointer<COptionMenu> menu;
	std::vector<int32_t> results;
};

TEST_F (OptionMenuPopup, OpensAtTheGivenPointAndDrawsOnlyInsideItsBox)
{
	window->renderAll ();
	popUp ();
	EXPECT_TRUE (window->render ());
	// The first draw fits the box to its titles; it keeps its corner.
	const CRect box = popup ()->getBox ();
	EXPECT_EQ (box.getTopLeft (), CPoint (20, 30));
	EXPECT_GT (box.getWidth (), 100);
	EXPECT_LT (box.bottom, 200);
	const PixelBuffer& pixels = window->getBuffer ();
	int drawnInside = 0;
	for (int32_t y = 0; y < pixels.getHeight (); ++y)
		for (int32_t x = 0; x < pixels.getWidth (); ++x)
		{
			const bool inside = box.pointInside (CPoint (x + 0.5, y + 0.5));
			if (!inside)
				ASSERT_EQ (pixels.getPixel (x, y), kBackground) << x << ", " << y;
			else if (pixels.getPixel (x, y) != kBackground)
				++drawnInside;
		}
	EXPECT_GT (drawnInside, box.getWidth () * box.getHeight () / 2) << "the box is filled";
	EXPECT_EQ (popup ()->getHighlighted (), 1) << "the checked entry starts highlighted";
}

TEST_F (OptionMenuPopup, StaysInsideTheFrameNearItsEdges)
{
	popUp ({290, 190});
	const CRect box = popup ()->getBox ();
	EXPECT_LE (box.right, 300);
	EXPECT_LE (box.bottom, 200);
	EXPECT_GE (box.left, 0);
	EXPECT_GE (box.top, 0);
}

TEST_F (OptionMenuPopup, AClickOnAnEntryChoosesIt)
{
	popUp ();
	click (entryCentre (4));
	EXPECT_EQ (results, (std::vector<int32_t> {4}));
	EXPECT_EQ (popup (), nullptr);
	EXPECT_EQ (window->getOpenMenu (), nullptr);
	EXPECT_EQ (frame->getNbViews (), 1u) << "the popup left the frame";
	EXPECT_EQ (frame->getFocusView (), below) << "the focus is given back";
	EXPECT_EQ (below->events, 0);
}

TEST_F (OptionMenuPopup, LinesThatCannotBeChosenKeepTheMenuOpen)
{
	popUp ();
	click (entryCentre (2));
	click (entryCentre (3));
	EXPECT_TRUE (results.empty ());
	EXPECT_NE (popup (), nullptr);
}

TEST_F (OptionMenuPopup, AClickOutsideDismissesAndReachesNothingBelow)
{
	popUp ();
	click ({5, 5});
	EXPECT_EQ (results, (std::vector<int32_t> {-1}));
	EXPECT_EQ (popup (), nullptr);
	EXPECT_EQ (below->events, 0);
	click ({5, 5});
	EXPECT_EQ (below->events, 1) << "once closed, clicks reach the views again";
}

TEST_F (OptionMenuPopup, KeysMoveOverLinesThatCannotBeChosenAndNothingElseSeesThem)
{
	popUp ();
	const struct
	{
		VirtualKey key;
		int32_t highlighted;
	} steps[] = {{VirtualKey::Down, 4}, {VirtualKey::Down, 0}, {VirtualKey::Up, 4},  {VirtualKey::Up, 1},
	             {VirtualKey::Home, 0}, {VirtualKey::End, 4},  {VirtualKey::Left, 4}};
	for (const auto& step : steps)
	{
		key (step.key);
		EXPECT_EQ (popup ()->getHighlighted (), step.highlighted);
	}
	MouseWheelEvent wheel ({100, 100}, 0, 1);
	frame->dispatchEvent (wheel);
	EXPECT_EQ (below->events, 0);
	key (VirtualKey::Return);
	EXPECT_EQ (results, (std::vector<int32_t> {4}));
}

TEST_F (OptionMenuPopup, EscapeDismisses)
{
	popUp ();
	key (VirtualKey::Escape);
	EXPECT_EQ (results, (std::vector<int32_t> {-1}));
	EXPECT_EQ (menu->getLastResult (), -1);
}

TEST_F (OptionMenuPopup, TheMouseHighlightsWhatItPointsAt)
{
	popUp ();
	MouseMoveEvent move (entryCentre (0));
	frame->dispatchEvent (move);
	EXPECT_EQ (popup ()->getHighlighted (), 0);
	MouseMoveEvent overDisabled (entryCentre (2));
	frame->dispatchEvent (overDisabled);
	EXPECT_EQ (popup ()->getHighlighted (), -1);
}

TEST_F (OptionMenuPopup, WorksInWindowPixelsOfAZoomedFrame)
{
	frame->setZoom (2.0);
	popUp ();
	EXPECT_EQ (popup ()->getBox ().getTopLeft (), CPoint (20, 30)) << "frame coordinates";
	click (entryCentre (0));
	EXPECT_EQ (results, (std::vector<int32_t> {0}));
}

TEST_F (OptionMenuPopup, ClosingTheFrameDismissesTheOpenMenu)
{
	popUp ();
	frame->close ();
	frame = nullptr;
	EXPECT_EQ (results, (std::vector<int32_t> {-1}));
	EXPECT_EQ (menu->getNbReference (), 1) << "the menu no longer keeps itself";
}

TEST_F (OptionMenuPopup, TestsMayStillChooseOrDismissDirectly)
{
	popUp ();
	EXPECT_FALSE (window->chooseMenuEntry (2));
	EXPECT_TRUE (window->chooseMenuEntry (0));
	EXPECT_EQ (popup (), nullptr);
	popUp ();
	window->dismissMenu ();
	EXPECT_EQ (results, (std::vector<int32_t> {0, -1}));
	EXPECT_EQ (frame->getNbViews (), 1u);
}

} // namespace
