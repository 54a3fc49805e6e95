// Controllers with catch slots against golden records of everything a host can
// observe of them: how they keep their parameters may change, what a host sees may not.
#include "catchtestcontroller.h"
#include "controllertestsupport.h"

#include "support/controllerobservation.h"

#include <gtest/gtest.h>

namespace {

using controllertest::CatchTestController;

struct ObservedCase
{
	const char* name;
	bool thru;
	std::vector<CatchTestController::FixedSlot> fixed;
};

class ControllerObservation : public ::testing::TestWithParam<ObservedCase>
{
};

TEST_P (ControllerObservation, MatchesTheGoldenRecord)
{
	const ObservedCase& c = GetParam ();
	Steinberg::IPtr<CatchTestController> controller = Steinberg::owned (new CatchTestController (c.thru, c.fixed));
	const std::string record = testsupport::observeController (*controller, controllertest::hostContext ());
	const std::string name = c.name;
	EXPECT_EQ (testsupport::compareWithGolden (record, LUMBRA_GOLDEN_DIR "/" + name + ".txt",
	                                           LUMBRA_ACTUAL_DIR "/" + name + ".actual.txt"),
	           "");
}

// Catch mode alone, with a fixed pitch-bend slot and a fixed slot on the selected slot's controller,
// and thru mode beside a fixed pressure slot.
INSTANTIATE_TEST_SUITE_P (CatchControllers, ControllerObservation,
                          ::testing::Values (ObservedCase {"catch_only", false, {{0, 129}, {5, 74}}},
                                             ObservedCase {"catch_and_thru", true, {{1, 128}}}),
                          [] (const ::testing::TestParamInfo<ObservedCase>& info) { return info.param.name; });

} // namespace
