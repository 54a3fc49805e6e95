// The editor of the built bundle under what hosts do to it beyond the usual
// open, drive and close: content scales no display has.
#include "hostkit/offscreenplugframe.h"
#include "source/framework/gui/hostwindowtype.h"
#include "module/moduletestsupport.h"
#include "support/editordriver.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

class EditorHost : public ::testing::Test
{
protected:
	void SetUp () override
	{
		controller = moduletest::createController ();
		view = owned (controller->createView (ViewType::kEditor));
		ASSERT_TRUE (view);
		view->setFrame (&plugFrame);
		const char* type = zek::gui::hostWindowType ().name;
		ASSERT_EQ (view->attached (hostkit::offscreenParentWindow (), type), kResultOk);
		driver = std::make_unique<testsupport::EditorDriver> (view);
		ASSERT_TRUE (driver->valid ());
	}
	void TearDown () override
	{
		driver.reset ();
		view->removed ();
		view = nullptr;
		controller->terminate ();
	}

	ViewRect size () const
	{
		ViewRect r;
		view->getSize (&r);
		return r;
	}

	hostkit::OffscreenPlugFrame plugFrame;
	IPtr<IEditController> controller;
	IPtr<IPlugView> view;
	std::unique_ptr<testsupport::EditorDriver> driver;
};

TEST_F (EditorHost, ContentScalesTooLargeToDrawAreRefusedAndTheEditorDrawsOn)
{
	FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
	ASSERT_TRUE (scaling);
	// At 200 % these would make windows from 16800 to 840 million pixels wide.
	for (const float factor : {20.f, 1000.f, 999999.f})
	{
		EXPECT_EQ (scaling->setContentScaleFactor (factor), kResultFalse) << factor;
		EXPECT_EQ (size (), (ViewRect {0, 0, 420, 194})) << factor;
		driver->advance (5);
		(*driver)->renderAll ();
		EXPECT_EQ (driver->width (), 420) << factor;
	}
	EXPECT_TRUE (plugFrame.resizes.empty ());

	// The largest scale a desktop offers still works.
	EXPECT_EQ (scaling->setContentScaleFactor (5.f), kResultOk);
	driver->advance (5);
	ASSERT_EQ (plugFrame.resizes.size (), 1u);
	EXPECT_EQ (plugFrame.resizes[0], (ViewRect {0, 0, 2100, 970}));
	EXPECT_TRUE (driver->render ());
	EXPECT_EQ (driver->width (), 2100);
}

} // namespace
