#include "guitestsupport.h"

#include "vstgui/lib/controls/coptionmenu.h"

#include <gtest/gtest.h>

namespace zek::gui::test {
namespace {

using namespace VSTGUI;

class OptionMenu : public FrameTest
{
protected:
	void SetUp () override
	{
		FrameTest::SetUp ();
		menu = new COptionMenu;
		menu->addEntry ("100 %", -1, CMenuItem::kChecked);
		menu->addEntry ("150 %");
		menu->addEntry ("200 %");
		menu->addSeparator ();
		menu->addEntry ("Effective: 100 %", -1, CMenuItem::kDisabled);
	}

	/** Pops the menu up, drops the caller's reference as a view would, and counts callbacks. */
	void popUp ()
	{
		ASSERT_TRUE (menu->popup (frame, {390, 26}, [this] (COptionMenu* m) {
			++callbacks;
			result = m->getLastResult ();
		}));
		menu->forget ();
	}

	COptionMenu* menu {nullptr};
	int callbacks {0};
	int32_t result {-2};
};

TEST_F (OptionMenu, HoldsEntriesWithTheirFlags)
{
	ASSERT_EQ (menu->getNbEntries (), 5);
	EXPECT_EQ (menu->getEntry (0)->getTitle (), "100 %");
	EXPECT_TRUE (menu->getEntry (0)->isChecked ());
	EXPECT_FALSE (menu->getEntry (1)->isChecked ());
	EXPECT_TRUE (menu->getEntry (3)->isSeparator ());
	EXPECT_FALSE (menu->getEntry (4)->isEnabled ());
	EXPECT_EQ (menu->getEntry (5), nullptr);
	EXPECT_EQ (menu->getEntry (-1), nullptr);
	menu->addEntry ("first", 0);
	EXPECT_EQ (menu->getEntry (0)->getTitle (), "first");
	menu->forget ();
}

TEST_F (OptionMenu, ChosenEntryIsTheLastResultAndTheMenuLivesUntilItCloses)
{
	popUp ();
	ASSERT_EQ (window->getOpenMenu (), menu);
	EXPECT_EQ (window->getOpenMenuLocation (), CPoint (390, 26));
	EXPECT_EQ (menu->getNbReference (), 1) << "kept alive by the open popup";
	EXPECT_TRUE (window->chooseMenuEntry (2));
	EXPECT_EQ (callbacks, 1);
	EXPECT_EQ (result, 2);
	EXPECT_EQ (window->getOpenMenu (), nullptr);
}

TEST_F (OptionMenu, DismissedMenuReportsMinusOne)
{
	popUp ();
	window->dismissMenu ();
	EXPECT_EQ (callbacks, 1);
	EXPECT_EQ (result, -1);
}

TEST_F (OptionMenu, SeparatorsDisabledAndMissingEntriesCannotBeChosen)
{
	popUp ();
	EXPECT_FALSE (window->chooseMenuEntry (3));
	EXPECT_FALSE (window->chooseMenuEntry (4));
	EXPECT_FALSE (window->chooseMenuEntry (9));
	EXPECT_EQ (callbacks, 0);
	EXPECT_TRUE (window->chooseMenuEntry (0));
	EXPECT_EQ (result, 0);
}

TEST_F (OptionMenu, MenuStillOpenWhenTheFrameClosesIsDismissed)
{
	popUp ();
	frame->close ();
	frame = nullptr;
	EXPECT_EQ (callbacks, 1);
	EXPECT_EQ (result, -1);
}

TEST_F (OptionMenu, NoPopupWithoutAnOpenFrameOrWhileAnotherIsOpen)
{
	EXPECT_FALSE (menu->popup (nullptr, {0, 0}));
	popUp ();
	auto* second = new COptionMenu;
	second->addEntry ("x");
	EXPECT_FALSE (second->popup (frame, {0, 0}));
	EXPECT_EQ (second->getLastResult (), -1);
	second->forget ();
	window->dismissMenu ();
}

TEST_F (OptionMenu, PositionIsGivenInFrameCoordinates)
{
	frame->setZoom (2);
	popUp ();
	EXPECT_EQ (window->getOpenMenuLocation (), CPoint (780, 52));
	window->dismissMenu ();
}

} // namespace
} // namespace zek::gui::test
