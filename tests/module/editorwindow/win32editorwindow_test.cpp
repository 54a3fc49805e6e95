// The built bundle's DLL and its editor in a real Win32 window, as a Windows
// DAW shows it: the host makes a top-level window, gives the view its
// IPlugFrame, attaches the view as "HWND", runs the message loop and drives the
// editor with SendInput. Runs under wine's X11 driver on an Xvfb of its own
// (cmake/wine-x11-run.sh).
#include "hostkit/pluginmodule.h"
#include "hostkit/win32hostwindow.h"
#include "hostkit/win32plugframe.h"
#include "support/editrecorder.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using hostkit::Win32Capture;
using hostkit::Win32HostWindow;

namespace {

constexpr uint32_t kBackground = 0x1e2024;
// The in-frame menu draws the entry under the mouse or the keys in this colour.
constexpr uint32_t kMenuHighlight = 0x4aa8ff;
constexpr ParamID kStepParam = 102;

class Win32EditorWindow : public ::testing::Test
{
protected:
	static void SetUpTestSuite ()
	{
		std::string error;
		module = hostkit::PluginModule::load (LUMBRA_BUNDLE_PATH, error).release ();
		ASSERT_NE (module, nullptr) << error;
	}
	static void TearDownTestSuite ()
	{
		delete module;
		module = nullptr;
	}

	void SetUp () override
	{
		window = std::make_unique<Win32HostWindow> (420, 194);
		ASSERT_NE (window->get (), nullptr);
		plugFrame = std::make_unique<hostkit::Win32PlugFrame> (*window);
		PClassInfo info {};
		ASSERT_EQ (module->factory ()->getClassInfo (1, &info), kResultOk);
		IEditController* made = nullptr;
		ASSERT_EQ (module->factory ()->createInstance (info.cid, IEditController::iid, reinterpret_cast<void**> (&made)),
		           kResultOk);
		controller = owned (made);
		ASSERT_EQ (controller->initialize (&host), kResultOk);
		controller->setComponentHandler (&handler);
		view = owned (controller->createView (ViewType::kEditor));
		ASSERT_TRUE (view);
		if (offerPlugFrame ())
			view->setFrame (plugFrame.get ());
	}
	void TearDown () override
	{
		if (view)
			view->removed ();
		view = nullptr;
		if (controller)
			controller->terminate ();
		controller = nullptr;
	}
	virtual bool offerPlugFrame () const { return true; }

	tresult attach () { return view->attached (window->get (), kPlatformTypeHWND); }
	HWND child () const { return window->child (); }
	/** Pumps until the editor's window of that size shows the background at both corners. */
	Win32Capture picture (int width, int height)
	{
		Win32Capture shot;
		Win32HostWindow::pumpUntil (
		    [&] {
			    shot = Win32HostWindow::capture (child ());
			    return shot.width == width && shot.height == height && shot.at (1, 1) == kBackground &&
			           shot.at (width - 2, height - 2) == kBackground;
		    },
		    5000);
		return shot;
	}
	void settle () { Win32HostWindow::pump (60); }
	/** Pumps until a row of the editor's window shows the menu's highlight; -1 when none does. */
	int highlightedRow ()
	{
		int row = -1;
		Win32HostWindow::pumpUntil (
		    [&] {
			    const auto shot = Win32HostWindow::capture (child ());
			    for (int y = 0; y < shot.height && row < 0; ++y)
				    for (int x = 0; x < shot.width; ++x)
					    if (shot.at (x, y) == kMenuHighlight)
					    {
						    // The middle of the highlighted band.
						    int bottom = y;
						    while (bottom + 1 < shot.height && shot.at (x, bottom + 1) == kMenuHighlight)
							    ++bottom;
						    row = (y + bottom) / 2;
						    highlightX = x + 10;
						    break;
					    }
			    return row >= 0;
		    },
		    3000);
		return row;
	}

	static hostkit::PluginModule* module;
	std::unique_ptr<Win32HostWindow> window;
	std::unique_ptr<hostkit::Win32PlugFrame> plugFrame;
	HostApplication host;
	testsupport::EditRecorder handler;
	IPtr<IEditController> controller;
	IPtr<IPlugView> view;
	int highlightX {0};
};

hostkit::PluginModule* Win32EditorWindow::module = nullptr;

TEST_F (Win32EditorWindow, OpensAChildWindowPaintsAndLeavesNothingWhenRemoved)
{
	EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
	EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultFalse);
	const DWORD gdiBefore = GetGuiResources (GetCurrentProcess (), GR_GDIOBJECTS);
	ASSERT_EQ (attach (), kResultOk);
	ASSERT_NE (child (), nullptr);
	const auto shot = picture (420, 194);
	ASSERT_EQ (shot.width, 420);
	EXPECT_EQ (shot.at (5, 100), kBackground);
	EXPECT_NE (shot.at (362, 90), kBackground) << "the knob is drawn";

	EXPECT_EQ (view->removed (), kResultOk);
	Win32HostWindow::pump (20);
	EXPECT_EQ (GetWindow (window->get (), GW_CHILD), nullptr);
	EXPECT_EQ (GetGuiResources (GetCurrentProcess (), GR_GDIOBJECTS), gdiBefore);
	// Attached again, it opens anew.
	ASSERT_EQ (attach (), kResultOk);
	EXPECT_EQ (picture (420, 194).width, 420);
}

TEST_F (Win32EditorWindow, DragAndWheelOnTheKnobReachTheComponentHandler)
{
	ASSERT_EQ (attach (), kResultOk);
	const auto before = picture (420, 194);
	const ParamValue start = controller->getParamNormalized (kStepParam);
	Win32HostWindow::moveTo (362, 90);
	Win32HostWindow::press ();
	for (int y = 80; y >= 30; y -= 10)
		Win32HostWindow::moveTo (362, y);
	Win32HostWindow::release ();
	settle ();
	const auto calls = handler.calls ();
	ASSERT_FALSE (calls.empty ());
	EXPECT_EQ (calls.front (), "begin 102");
	EXPECT_EQ (calls.back (), "end 102");
	EXPECT_NE (std::find (calls.begin (), calls.end (), "perform 102"), calls.end ());
	EXPECT_GT (controller->getParamNormalized (kStepParam), start);
	EXPECT_NE (Win32HostWindow::capture (child ()).pixels, before.pixels);

	handler.log.clear ();
	const ParamValue dragged = controller->getParamNormalized (kStepParam);
	Win32HostWindow::moveTo (362, 90);
	Win32HostWindow::wheel (-1);
	settle ();
	EXPECT_LT (controller->getParamNormalized (kStepParam), dragged);
	EXPECT_EQ (handler.calls ().front (), "begin 102");
	EXPECT_EQ (handler.calls ().back (), "end 102");
}

enum class Pick
{
	Mouse,
	Keyboard
};

class Win32EditorScaleMenu : public Win32EditorWindow, public ::testing::WithParamInterface<Pick>
{
};

TEST_P (Win32EditorScaleMenu, TwoHundredPercentFromTheMenuResizesTheHostWindowAndTheEditor)
{
	ASSERT_EQ (attach (), kResultOk);
	picture (420, 194);
	Win32HostWindow::click (399, 15);
	// The menu opens on "100 %", the checked entry; two steps down is "200 %".
	ASSERT_GE (highlightedRow (), 0) << "the menu did not open";
	Win32HostWindow::tapKey (VK_DOWN);
	Win32HostWindow::tapKey (VK_DOWN);
	settle ();
	if (GetParam () == Pick::Keyboard)
		Win32HostWindow::tapKey (VK_RETURN);
	else
	{
		const int row = highlightedRow ();
		ASSERT_GE (row, 0);
		Win32HostWindow::click (highlightX, row);
	}
	settle ();
	ASSERT_EQ (plugFrame->resizes.size (), 1u);
	EXPECT_EQ (plugFrame->resizes.front ().getWidth (), 840);
	EXPECT_EQ (plugFrame->resizes.front ().getHeight (), 388);
	RECT client {};
	GetClientRect (window->get (), &client);
	EXPECT_EQ (client.right, 840);
	EXPECT_EQ (client.bottom, 388);
	const auto shot = picture (840, 388);
	ASSERT_EQ (shot.width, 840);
	EXPECT_EQ (shot.at (10, 200), kBackground);
	EXPECT_NE (shot.at (724, 180), kBackground) << "the knob is drawn at twice the size";
	EXPECT_TRUE (handler.calls ().empty ()) << "choosing a scale edits no parameter";
}

INSTANTIATE_TEST_SUITE_P (Picks, Win32EditorScaleMenu, ::testing::Values (Pick::Mouse, Pick::Keyboard),
                          [] (const ::testing::TestParamInfo<Pick>& info) {
	                          return std::string (info.param == Pick::Mouse ? "Mouse" : "Keyboard");
                          });

class Win32EditorWithoutPlugFrame : public Win32EditorWindow
{
protected:
	bool offerPlugFrame () const override { return false; }
};

TEST_F (Win32EditorWithoutPlugFrame, ChoosingAScaleStillRescalesTheEditor)
{
	// Nothing can ask the host to follow, but the editor's own window does.
	ASSERT_EQ (attach (), kResultOk);
	picture (420, 194);
	Win32HostWindow::click (399, 15);
	ASSERT_GE (highlightedRow (), 0) << "the menu did not open";
	Win32HostWindow::tapKey (VK_DOWN);
	Win32HostWindow::tapKey (VK_DOWN);
	Win32HostWindow::tapKey (VK_RETURN);
	settle ();
	EXPECT_TRUE (plugFrame->resizes.empty ());
	ViewRect size {};
	ASSERT_EQ (view->getSize (&size), kResultOk);
	EXPECT_EQ (size.getWidth (), 840);
	EXPECT_EQ (size.getHeight (), 388);
	RECT client {};
	GetClientRect (child (), &client);
	EXPECT_EQ (client.right, 840);
	EXPECT_EQ (client.bottom, 388);
}

} // namespace
