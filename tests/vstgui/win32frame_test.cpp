// The Win32 frame in a real window: a frame with a knob embedded in a test
// host's top-level window, with input sent through SendInput as a user's.
// Runs under wine's X11 driver on an Xvfb of its own (cmake/wine-x11-run.sh).
#include "framework/gui/vectorknob.h"
#include "hostkit/win32hostwindow.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/platform/software/softwareplatformfactory.h"
#include "vstgui/lib/platform/win32/win32frame.h"
#include "vstgui/lib/vstguiinit.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VSTGUI;
using hostkit::Win32Capture;
using hostkit::Win32HostWindow;

constexpr uint32_t kBackground = 0x1e2024;
const CRect kFrameSize (0, 0, 200, 100);
const CRect kKnobRect (60, 10, 140, 90);

struct EditLog : IControlListener
{
	std::vector<std::string> calls;
	void valueChanged (CControl*) override { calls.push_back ("valueChanged"); }
	void controlBeginEdit (CControl*) override { calls.push_back ("beginEdit"); }
	void controlEndEdit (CControl*) override { calls.push_back ("endEdit"); }
};

struct PlainEditor : VSTGUIEditorInterface
{
};

class Win32FrameTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		VSTGUI::init (GetModuleHandleW (nullptr));
		host = std::make_unique<Win32HostWindow> (500, 300);
		ASSERT_NE (host->get (), nullptr);
		frame = new CFrame (kFrameSize, &editor);
		frame->setBackgroundColor (CColor (0x1e, 0x20, 0x24));
		knob = new zek::gui::VectorKnob (kKnobRect, &log, 7);
		knob->setValue (0.5f);
		frame->addView (knob);
	}
	void TearDown () override
	{
		if (frame)
			frame->close ();
		frame = nullptr;
		host.reset ();
		VSTGUI::exit ();
	}

	bool open () { return frame->open (host->get (), PlatformType::kHWND); }
	HWND child () const { return FindWindowExW (host->get (), nullptr, Win32Frame::windowClassName (), nullptr); }
	Win32Capture paintedCapture ()
	{
		Win32Capture shot;
		Win32HostWindow::pumpUntil (
		    [&] {
			    // Both corners: a window that just grew shows its new part unpainted for a while.
			    shot = Win32HostWindow::capture (child ());
			    return shot.width > 2 && shot.at (1, 1) == 0x1e2024 &&
			           shot.at (shot.width - 2, shot.height - 2) == 0x1e2024;
		    },
		    3000);
		return shot;
	}

	std::unique_ptr<Win32HostWindow> host;
	PlainEditor editor;
	EditLog log;
	CFrame* frame {nullptr};
	zek::gui::VectorKnob* knob {nullptr};
};

TEST_F (Win32FrameTest, OpensOnePaintedChildWindowOfTheFrameSize)
{
	ASSERT_TRUE (open ());
	ASSERT_NE (child (), nullptr);
	EXPECT_EQ (GetParent (child ()), host->get ());
	const Win32Capture shot = paintedCapture ();
	ASSERT_EQ (shot.width, 200);
	ASSERT_EQ (shot.height, 100);
	EXPECT_EQ (shot.countNot (kBackground, 0, 0, 60, 100), 0);
	EXPECT_EQ (shot.countNot (kBackground, 140, 0, 200, 100), 0);
	EXPECT_GT (shot.countNot (kBackground, 60, 10, 140, 90), 200);
}

TEST_F (Win32FrameTest, DragWheelAndKeysEditTheKnobAndRepaintIt)
{
	ASSERT_TRUE (open ());
	const Win32Capture before = paintedCapture ();
	Win32HostWindow::moveTo (100, 50);
	Win32HostWindow::press ();
	for (int y = 45; y >= 10; y -= 5)
		Win32HostWindow::moveTo (100, y);
	// The capture keeps the drag while the pointer leaves the window.
	Win32HostWindow::moveTo (100, 250);
	Win32HostWindow::moveTo (100, 10);
	Win32HostWindow::release ();
	Win32HostWindow::pump (50);
	ASSERT_FALSE (log.calls.empty ());
	EXPECT_EQ (log.calls.front (), "beginEdit");
	EXPECT_EQ (log.calls.back (), "endEdit");
	EXPECT_NEAR (knob->getValue (), 0.7f, 0.011f);
	EXPECT_EQ (GetCapture (), nullptr);
	EXPECT_NE (paintedCapture ().pixels, before.pixels);

	const float dragged = knob->getValue ();
	Win32HostWindow::wheel (1);
	EXPECT_GT (knob->getValue (), dragged);

	// The press gave the child window the keyboard and the knob the focus.
	EXPECT_EQ (GetFocus (), child ());
	const float wheeled = knob->getValue ();
	frame->setFocusView (knob);
	Win32HostWindow::tapKey (VK_DOWN);
	EXPECT_LT (knob->getValue (), wheeled);
}

TEST_F (Win32FrameTest, ZoomResizesTheChildWindowAndRepaintsAtTheNewScale)
{
	ASSERT_TRUE (open ());
	paintedCapture ();
	frame->setZoom (2.);
	const Win32Capture shot = paintedCapture ();
	ASSERT_EQ (shot.width, 400);
	ASSERT_EQ (shot.height, 200);
	EXPECT_EQ (shot.countNot (kBackground, 0, 0, 120, 200), 0);
	EXPECT_GT (shot.countNot (kBackground, 120, 20, 280, 180), 800);
}

TEST_F (Win32FrameTest, TimersAreWindowsTimersWhileAFrameIsOpen)
{
	ASSERT_TRUE (open ());
	int fired = 0;
	auto timer = makeOwned<CVSTGUITimer> ([&] (CVSTGUITimer*) { ++fired; }, 10);
	EXPECT_EQ (Win32Timers::runningTimers (), 1u);
	EXPECT_TRUE (Win32HostWindow::pumpUntil ([&] { return fired >= 3; }, 2000));
	timer->stop ();
	EXPECT_EQ (Win32Timers::runningTimers (), 0u);
}

TEST_F (Win32FrameTest, CloseLeavesNoWindowTimerOrGdiObject)
{
	const DWORD gdiBefore = GetGuiResources (GetCurrentProcess (), GR_GDIOBJECTS);
	ASSERT_TRUE (open ());
	auto timer = makeOwned<CVSTGUITimer> ([] (CVSTGUITimer*) {}, 33);
	paintedCapture ();
	frame->setZoom (2.);
	paintedCapture ();
	timer->stop ();
	frame->close ();
	frame = nullptr;
	Win32HostWindow::pump (20);
	EXPECT_EQ (child (), nullptr);
	EXPECT_EQ (Win32Timers::runningTimers (), 0u);
	EXPECT_EQ (GetGuiResources (GetCurrentProcess (), GR_GDIOBJECTS), gdiBefore);
	// The window class went with the last frame.
	WNDCLASSEXW wc {};
	wc.cbSize = sizeof (wc);
	EXPECT_FALSE (GetClassInfoExW (GetModuleHandleW (nullptr), Win32Frame::windowClassName (), &wc));
}

TEST_F (Win32FrameTest, RefusedWithoutAParentWindowAndLeavesNothing)
{
	EXPECT_FALSE (frame->open (nullptr, PlatformType::kHWND));
	EXPECT_FALSE (frame->open (reinterpret_cast<void*> (uintptr_t {0x7ffff0}), PlatformType::kHWND));
	EXPECT_FALSE (frame->isOpen ());
	EXPECT_EQ (child (), nullptr);
}

/** A font installed for this process only, as a user's installed font is for every process. */
class InstalledFont
{
public:
	explicit InstalledFont (const char* path) : path (path, path + std::strlen (path))
	{
		added = AddFontResourceExW (this->path.c_str (), FR_PRIVATE, nullptr) > 0;
	}
	~InstalledFont ()
	{
		if (added)
			RemoveFontResourceExW (path.c_str (), FR_PRIVATE, nullptr);
	}
	std::wstring path;
	bool added;
};

TEST (Win32SystemFonts, ListsTheSystemFamiliesAndDrawsFromTheirData)
{
	// Roboto as a system font, nothing loaded from a resource folder.
	InstalledFont regular (LUMBRA_ROBOTO_REGULAR);
	InstalledFont bold (LUMBRA_ROBOTO_BOLD);
	ASSERT_TRUE (regular.added && bold.added);
	VSTGUI::init (GetModuleHandleW (nullptr));
	std::vector<std::string> families;
	getPlatformFactory ().getAllFontFamilies ([&] (const std::string& name) {
		families.push_back (name);
		return true;
	});
	EXPECT_NE (std::find (families.begin (), families.end (), "Roboto"), families.end ())
	    << ::testing::PrintToString (families);
	auto& fonts = getSoftwarePlatformFactory ()->getFontRegistry ();
	EXPECT_TRUE (fonts.loadedFamilies ().empty ());
	for (const bool wantBold : {false, true})
	{
		const FontFace* face = fonts.resolve (CFontDesc ("Roboto", 12, wantBold ? kBoldFace : kNormalFace));
		ASSERT_NE (face, nullptr);
		EXPECT_EQ (face->family, "Roboto");
		EXPECT_EQ (face->weight >= 600, wantBold);
		EXPECT_NE (stbtt_FindGlyphIndex (&face->info, 'R'), 0);
	}
	VSTGUI::exit ();
}

} // namespace
