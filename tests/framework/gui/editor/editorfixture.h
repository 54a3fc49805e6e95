// A test controller with its view, created as a host creates them, a host
// frame that records resizes, and a component handler that records edits.
#pragma once

#include "testeditor.h"

#include "support/editordriver.h"
#include "support/editrecorder.h"

#include "vstgui/lib/platform/offscreen/offscreenframe.h"
#include "vstgui/lib/platform/software/softwareplatformfactory.h"

#include <gtest/gtest.h>

namespace editortest {

class EditorFixture : public ::testing::Test
{
protected:
	void SetUp () override;
	void TearDown () override;

	/** Stores `scale` in the controller, as a loaded controller state does. */
	void storeScale (double scale) { controller->setUiScale (scale); }
	/** A new view from the controller, as the host asks for it. */
	void createView ();
	/** Gives the view the host frame and attaches it in memory. */
	Steinberg::tresult attach ();
	TestEditor& editor () const { return *dynamic_cast<TestEditor*> (view.get ()); }
	VSTGUI::CFrame* frame () const { return editor ().getFrame (); }
	VSTGUI::OffscreenFrame* window () const;
	VSTGUI::ManualClock& clock () const { return VSTGUI::getSoftwarePlatformFactory ()->getManualClock (); }
	Steinberg::ViewRect size () const;

	Steinberg::IPtr<TestController> controller;
	Steinberg::IPtr<Steinberg::IPlugView> view;
	hostkit::OffscreenPlugFrame plugFrame;
	testsupport::EditRecorder handler;
	std::unique_ptr<testsupport::EditorDriver> driver;
};

} // namespace editortest
