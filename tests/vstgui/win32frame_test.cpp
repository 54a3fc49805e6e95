// The Win32 frame in a real window: a frame with a knob embedded in a test
// host's top-level window, with input sent through SendInput as a user's.
// Runs under wine's X11 driver on an Xvfb of its own (cmake/wine-x11-run.sh).
#include "framework/gui/vectorknob.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/platform/software/softwareplatformfactory.h"
#include "vstgui/lib/platform/win32/win32frame.h"
#include "vstgui/lib/vstguiinit.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace VSTGUI;
using Clock = std::chrono::steady_clock;

constexpr COLORREF kBackground = RGB (0x1e, 0x20, 0x24);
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

/** Dispatches the thread's messages until `done` or `timeoutMs` passes. */
bool pumpUntil (const std::function<bool ()>& done, int timeoutMs)
{
	const auto end = Clock::now () + std::chrono::milliseconds (timeoutMs);
	while (!done ())
	{
		if (Clock::now () >= end)
			return done ();
		MsgWaitForMultipleObjects (0, nullptr, FALSE, 10, QS_ALLINPUT);
		MSG msg;
		while (PeekMessageW (&msg, nullptr, 0, 0, PM_REMOVE))
		{
			TranslateMessage (&msg);
			DispatchMessageW (&msg);
		}
	}
	return true;
}

void pump (int ms)
{
	pumpUntil ([] { return false; }, ms);
}

/** The window's pixels as the screen shows them, 0x00RRGGBB, rows top to bottom. */
struct Capture
{
	int width {0};
	int height {0};
	std::vector<uint32_t> pixels;

	uint32_t at (int x, int y) const { return pixels[static_cast<std::size_t> (y * width + x)] & 0xffffff; }
	int countNot (COLORREF colour, int left, int top, int right, int bottom) const
	{
		const uint32_t rgb = (GetRValue (colour) << 16) | (GetGValue (colour) << 8) | GetBValue (colour);
		int n = 0;
		for (int y = top; y < bottom; ++y)
			for (int x = left; x < right; ++x)
				n += at (x, y) != rgb;
		return n;
	}
};

Capture capture (HWND window)
{
	Capture out;
	RECT r {};
	GetClientRect (window, &r);
	out.width = r.right;
	out.height = r.bottom;
	if (out.width <= 0 || out.height <= 0)
		return out;
	out.pixels.resize (static_cast<std::size_t> (out.width * out.height));
	HDC windowDc = GetDC (window);
	HDC memory = CreateCompatibleDC (windowDc);
	HBITMAP bitmap = CreateCompatibleBitmap (windowDc, out.width, out.height);
	HGDIOBJ old = SelectObject (memory, bitmap);
	BitBlt (memory, 0, 0, out.width, out.height, windowDc, 0, 0, SRCCOPY);
	SelectObject (memory, old);
	BITMAPINFO info {};
	info.bmiHeader.biSize = sizeof (info.bmiHeader);
	info.bmiHeader.biWidth = out.width;
	info.bmiHeader.biHeight = -out.height;
	info.bmiHeader.biPlanes = 1;
	info.bmiHeader.biBitCount = 32;
	info.bmiHeader.biCompression = BI_RGB;
	GetDIBits (memory, bitmap, 0, static_cast<UINT> (out.height), out.pixels.data (), &info, DIB_RGB_COLORS);
	DeleteObject (bitmap);
	DeleteDC (memory);
	ReleaseDC (window, windowDc);
	return out;
}

void sendMouse (DWORD flags, int x = 0, int y = 0, int data = 0)
{
	INPUT input {};
	input.type = INPUT_MOUSE;
	if (flags & MOUSEEVENTF_MOVE)
	{
		// Absolute positions are in 0..65535 across the primary screen.
		input.mi.dx = MulDiv (x, 65536, GetSystemMetrics (SM_CXSCREEN)) + 1;
		input.mi.dy = MulDiv (y, 65536, GetSystemMetrics (SM_CYSCREEN)) + 1;
		flags |= MOUSEEVENTF_ABSOLUTE;
	}
	input.mi.mouseData = static_cast<DWORD> (data);
	input.mi.dwFlags = flags;
	SendInput (1, &input, sizeof (input));
	pump (20);
}

void sendKey (WORD vk)
{
	INPUT inputs[2] {};
	inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
	inputs[0].ki.wVk = inputs[1].ki.wVk = vk;
	inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
	SendInput (2, inputs, sizeof (INPUT));
	pump (20);
}

LRESULT CALLBACK hostWindowProc (HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
	return DefWindowProcW (hwnd, message, wParam, lParam);
}

class Win32FrameTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		VSTGUI::init (GetModuleHandleW (nullptr));
		WNDCLASSW wc {};
		wc.lpfnWndProc = &hostWindowProc;
		wc.hInstance = GetModuleHandleW (nullptr);
		wc.lpszClassName = L"LumbraTestHost";
		wc.hbrBackground = static_cast<HBRUSH> (GetStockObject (BLACK_BRUSH));
		RegisterClassW (&wc);
		// A popup at the screen's origin, so its client positions are screen positions.
		host = CreateWindowExW (0, L"LumbraTestHost", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr,
		                        wc.hInstance, nullptr);
		ASSERT_NE (host, nullptr);
		SetForegroundWindow (host);
		pump (50);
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
		if (host)
			DestroyWindow (host);
		VSTGUI::exit ();
	}

	bool open () { return frame->open (host, PlatformType::kHWND); }
	HWND child () const { return FindWindowExW (host, nullptr, Win32Frame::windowClassName (), nullptr); }
	Capture paintedCapture ()
	{
		Capture shot;
		pumpUntil (
		    [&] {
			    // Both corners: a window that just grew shows its new part unpainted for a while.
			    shot = capture (child ());
			    return shot.width > 2 && shot.at (1, 1) == 0x1e2024 &&
			           shot.at (shot.width - 2, shot.height - 2) == 0x1e2024;
		    },
		    3000);
		return shot;
	}

	HWND host {nullptr};
	PlainEditor editor;
	EditLog log;
	CFrame* frame {nullptr};
	zek::gui::VectorKnob* knob {nullptr};
};

TEST_F (Win32FrameTest, OpensOnePaintedChildWindowOfTheFrameSize)
{
	ASSERT_TRUE (open ());
	ASSERT_NE (child (), nullptr);
	EXPECT_EQ (GetParent (child ()), host);
	const Capture shot = paintedCapture ();
	ASSERT_EQ (shot.width, 200);
	ASSERT_EQ (shot.height, 100);
	EXPECT_EQ (shot.countNot (kBackground, 0, 0, 60, 100), 0);
	EXPECT_EQ (shot.countNot (kBackground, 140, 0, 200, 100), 0);
	EXPECT_GT (shot.countNot (kBackground, 60, 10, 140, 90), 200);
}

TEST_F (Win32FrameTest, DragWheelAndKeysEditTheKnobAndRepaintIt)
{
	ASSERT_TRUE (open ());
	const Capture before = paintedCapture ();
	sendMouse (MOUSEEVENTF_MOVE, 100, 50);
	sendMouse (MOUSEEVENTF_LEFTDOWN);
	for (int y = 45; y >= 10; y -= 5)
		sendMouse (MOUSEEVENTF_MOVE, 100, y);
	// The capture keeps the drag while the pointer leaves the window.
	sendMouse (MOUSEEVENTF_MOVE, 100, 250);
	sendMouse (MOUSEEVENTF_MOVE, 100, 10);
	sendMouse (MOUSEEVENTF_LEFTUP);
	pump (50);
	ASSERT_FALSE (log.calls.empty ());
	EXPECT_EQ (log.calls.front (), "beginEdit");
	EXPECT_EQ (log.calls.back (), "endEdit");
	EXPECT_NEAR (knob->getValue (), 0.7f, 0.011f);
	EXPECT_EQ (GetCapture (), nullptr);
	EXPECT_NE (paintedCapture ().pixels, before.pixels);

	const float dragged = knob->getValue ();
	sendMouse (MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA);
	EXPECT_GT (knob->getValue (), dragged);

	// The press gave the child window the keyboard and the knob the focus.
	EXPECT_EQ (GetFocus (), child ());
	const float wheeled = knob->getValue ();
	frame->setFocusView (knob);
	sendKey (VK_DOWN);
	EXPECT_LT (knob->getValue (), wheeled);
}

TEST_F (Win32FrameTest, ZoomResizesTheChildWindowAndRepaintsAtTheNewScale)
{
	ASSERT_TRUE (open ());
	paintedCapture ();
	frame->setZoom (2.);
	const Capture shot = paintedCapture ();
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
	EXPECT_TRUE (pumpUntil ([&] { return fired >= 3; }, 2000));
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
	pump (20);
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
