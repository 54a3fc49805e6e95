// The bundle's controller against the golden record of everything a host can
// observe of it: how it keeps its parameters may change, what a host sees may not.
#include "moduletestsupport.h"

#include "support/controllerobservation.h"

#include <gtest/gtest.h>

namespace {

TEST (ControllerObservation, BundleControllerMatchesTheGoldenRecord)
{
	Steinberg::IPtr<Steinberg::Vst::IEditController> controller = moduletest::createController (false);
	const std::string record = testsupport::observeController (*controller, moduletest::hostContext ());
	EXPECT_EQ (testsupport::compareWithGolden (record, LUMBRA_GOLDEN_DIR "/controller.txt",
	                                           LUMBRA_ACTUAL_DIR "/controller.actual.txt"),
	           "");
}

} // namespace
