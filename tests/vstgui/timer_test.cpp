#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/platform/software/softwareplatformfactory.h"

#include <gtest/gtest.h>

namespace zek::gui::test {
namespace {

using namespace VSTGUI;

class Timer : public ::testing::Test
{
protected:
	ManualClock& clock = getSoftwarePlatformFactory ()->getManualClock ();
};

TEST_F (Timer, FiresEveryPeriodAsTheClockAdvances)
{
	int fired = 0;
	auto timer = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { ++fired; }, 33);
	EXPECT_TRUE (timer->isRunning ());
	clock.advance (32);
	EXPECT_EQ (fired, 0);
	clock.advance (1);
	EXPECT_EQ (fired, 1);
	clock.advance (100);
	EXPECT_EQ (fired, 4);
	timer->stop ();
	clock.advance (100);
	EXPECT_EQ (fired, 4);
	EXPECT_FALSE (timer->isRunning ());
}

TEST_F (Timer, CreatedStoppedUntilStarted)
{
	int fired = 0;
	auto timer = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { ++fired; }, 10, false);
	clock.advance (50);
	EXPECT_EQ (fired, 0);
	timer->start ();
	clock.advance (50);
	EXPECT_EQ (fired, 5);
}

TEST_F (Timer, CallbackMayDropTheLastReference)
{
	// The one-shot pattern: the callback stops and releases its own timer.
	int fired = 0;
	SharedPointer<CVSTGUITimer> oneShot;
	oneShot = makeOwned<CVSTGUITimer> (
	    [&] (CVSTGUITimer* t) {
		    ++fired;
		    t->stop ();
		    oneShot = nullptr;
	    },
	    1);
	clock.advance (10);
	EXPECT_EQ (fired, 1);
	EXPECT_EQ (oneShot, nullptr);
	EXPECT_EQ (clock.runningTimers (), 0u);
}

TEST_F (Timer, DueTimersFireInTimeOrder)
{
	std::string order;
	auto fast = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { order += 'f'; }, 10);
	auto slow = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { order += 's'; }, 25);
	clock.advance (50);
	EXPECT_EQ (order, "ffsfffs");
	fast->setFireTime (5);
	order.clear ();
	clock.advance (10);
	EXPECT_EQ (order, "ff");
}

TEST_F (Timer, DestroyedTimerStops)
{
	int fired = 0;
	{
		auto timer = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { ++fired; }, 5);
	}
	clock.advance (20);
	EXPECT_EQ (fired, 0);
}

} // namespace
} // namespace zek::gui::test
