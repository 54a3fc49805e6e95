// Starts the toolkit layer once for the whole run and stops it at the end.
#include "vstgui/lib/vstguiinit.h"

#include <gtest/gtest.h>

namespace {

struct ToolkitLayerEnvironment : ::testing::Environment
{
	void SetUp () override { VSTGUI::init (nullptr); }
	void TearDown () override { VSTGUI::exit (); }
};

} // namespace

int main (int argc, char** argv)
{
	::testing::InitGoogleTest (&argc, argv);
	::testing::AddGlobalTestEnvironment (new ToolkitLayerEnvironment);
	return RUN_ALL_TESTS ();
}
