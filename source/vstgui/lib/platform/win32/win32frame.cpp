#include "win32frame.h"

#include "win32keys.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

// Registered with the first open frame and unregistered with the last, so an
// unloaded module leaves no class pointing at its code.
std::size_t classUsers = 0;

HINSTANCE moduleInstance ()
{
	HMODULE module = nullptr;
	GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
	                    reinterpret_cast<LPCWSTR> (&moduleInstance), &module);
	return module;
}

bool useWindowClass (WNDPROC proc)
{
	if (classUsers++ > 0)
		return true;
	WNDCLASSEXW wc {};
	wc.cbSize = sizeof (wc);
	wc.style = CS_DBLCLKS;
	wc.lpfnWndProc = proc;
	wc.hInstance = moduleInstance ();
	wc.hCursor = LoadCursor (nullptr, IDC_ARROW);
	wc.lpszClassName = Win32Frame::windowClassName ();
	if (RegisterClassExW (&wc) || GetLastError () == ERROR_CLASS_ALREADY_EXISTS)
		return true;
	--classUsers;
	return false;
}

void releaseWindowClass ()
{
	if (--classUsers == 0)
		UnregisterClassW (Win32Frame::windowClassName (), moduleInstance ());
}

CPoint pointOf (LPARAM lParam)
{
	return CPoint (GET_X_LPARAM (lParam), GET_Y_LPARAM (lParam));
}

MouseEventButtonState buttonsOf (WPARAM wParam)
{
	MouseEventButtonState buttons;
	if (wParam & MK_LBUTTON)
		buttons.add (MouseButton::Left);
	if (wParam & MK_MBUTTON)
		buttons.add (MouseButton::Middle);
	if (wParam & MK_RBUTTON)
		buttons.add (MouseButton::Right);
	if (wParam & MK_XBUTTON1)
		buttons.add (MouseButton::Fourth);
	if (wParam & MK_XBUTTON2)
		buttons.add (MouseButton::Fifth);
	return buttons;
}

MouseButton buttonOf (UINT message, WPARAM wParam)
{
	switch (message)
	{
		case WM_LBUTTONDOWN:
		case WM_LBUTTONDBLCLK:
		case WM_LBUTTONUP: return MouseButton::Left;
		case WM_MBUTTONDOWN:
		case WM_MBUTTONDBLCLK:
		case WM_MBUTTONUP: return MouseButton::Middle;
		case WM_RBUTTONDOWN:
		case WM_RBUTTONDBLCLK:
		case WM_RBUTTONUP: return MouseButton::Right;
		default: return GET_XBUTTON_WPARAM (wParam) == XBUTTON1 ? MouseButton::Fourth : MouseButton::Fifth;
	}
}

int pixels (CCoord length)
{
	return static_cast<int> (std::max (std::lround (length), 1l));
}

} // namespace

const wchar_t* Win32Frame::windowClassName ()
{
	return L"LumbraVstguiFrame";
}

std::unique_ptr<Win32Frame> Win32Frame::open (IPlatformFrameCallback* frame, const CRect& size, HWND parent,
                                              FontRegistry& fonts, Win32Timers& timers)
{
	if (!frame || !parent || !IsWindow (parent))
		return nullptr;
	std::unique_ptr<Win32Frame> result (new Win32Frame (frame, size, fonts, timers));
	if (!useWindowClass (&Win32Frame::windowProc))
		return nullptr;
	result->window = CreateWindowExW (
	    0, windowClassName (), L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
	    pixels (size.getWidth ()), pixels (size.getHeight ()), parent, nullptr, moduleInstance (), result.get ());
	if (!result->window)
	{
		releaseWindowClass ();
		return nullptr;
	}
	return result;
}

Win32Frame::Win32Frame (IPlatformFrameCallback* frame, const CRect& size, FontRegistry& fonts, Win32Timers& timers)
: frame (frame), timers (timers), surface (size, fonts)
{
	timers.frameOpened ();
}

Win32Frame::~Win32Frame ()
{
	// The popup draws through this window: it goes first.
	menu.dismiss ();
	if (window)
	{
		// Messages sent while the window goes must not reach this object.
		SetWindowLongPtrW (window, GWLP_USERDATA, 0);
		DestroyWindow (window);
		releaseWindowClass ();
	}
	timers.frameClosed ();
}

LRESULT CALLBACK Win32Frame::windowProc (HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
	if (message == WM_NCCREATE)
	{
		auto* create = reinterpret_cast<CREATESTRUCTW*> (lParam);
		SetWindowLongPtrW (hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR> (create->lpCreateParams));
	}
	auto* self = reinterpret_cast<Win32Frame*> (GetWindowLongPtrW (hwnd, GWLP_USERDATA));
	if (!self || !self->window)
		return DefWindowProcW (hwnd, message, wParam, lParam);
	try
	{
		return self->handle (message, wParam, lParam);
	}
	catch (...)
	{
		// An exception must not unwind through Windows' code; this message is lost.
		return DefWindowProcW (hwnd, message, wParam, lParam);
	}
}

void Win32Frame::invalidRect (const CRect& rect)
{
	surface.invalidate (rect);
	const RECT r {static_cast<LONG> (std::floor (rect.left)), static_cast<LONG> (std::floor (rect.top)),
	              static_cast<LONG> (std::ceil (rect.right)), static_cast<LONG> (std::ceil (rect.bottom))};
	InvalidateRect (window, &r, FALSE);
}

bool Win32Frame::setSize (const CRect& newSize)
{
	surface.resize (newSize);
	return SetWindowPos (window, nullptr, 0, 0, pixels (newSize.getWidth ()), pixels (newSize.getHeight ()),
	                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
}

bool Win32Frame::popupOptionMenu (COptionMenu* openMenu, const CPoint& where, MenuResultCallback done)
{
	return menu.open (frame, openMenu, where, std::move (done));
}

LRESULT Win32Frame::handle (UINT message, WPARAM wParam, LPARAM lParam)
{
	switch (message)
	{
		case WM_PAINT: paint (); return 0;
		case WM_ERASEBKGND: return 1; // the paint covers every pixel
		case WM_LBUTTONDOWN:
		case WM_LBUTTONDBLCLK:
		case WM_LBUTTONUP:
		case WM_MBUTTONDOWN:
		case WM_MBUTTONDBLCLK:
		case WM_MBUTTONUP:
		case WM_RBUTTONDOWN:
		case WM_RBUTTONDBLCLK:
		case WM_RBUTTONUP:
		case WM_XBUTTONDOWN:
		case WM_XBUTTONDBLCLK:
		case WM_XBUTTONUP: mouseButton (message, wParam, lParam); return message >= WM_XBUTTONDOWN ? TRUE : 0;
		case WM_MOUSEMOVE: mouseMove (wParam, lParam); return 0;
		case WM_MOUSELEAVE:
		{
			pointerInside = false;
			POINT p {};
			GetCursorPos (&p);
			ScreenToClient (window, &p);
			MouseExitEvent exitEvent (CPoint (p.x, p.y));
			frame->platformOnEvent (exitEvent);
			return 0;
		}
		case WM_MOUSEWHEEL:
		case WM_MOUSEHWHEEL: wheel (message, wParam, lParam); return 0;
		case WM_CAPTURECHANGED:
		{
			// Another window took the mouse mid-drag: the drag ends without a release.
			if (reinterpret_cast<HWND> (lParam) != window)
			{
				MouseCancelEvent cancel;
				frame->platformOnEvent (cancel);
			}
			return 0;
		}
		case WM_KEYDOWN:
		case WM_SYSKEYDOWN:
		case WM_KEYUP:
		case WM_SYSKEYUP:
			if (key (message, wParam, lParam))
				return 0;
			break;
		case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB;
		// The keyboard only: a drag ends with the capture (WM_CAPTURECHANGED), not with the focus.
		case WM_SETFOCUS: frame->platformOnActivate (true); return 0;
		case WM_KILLFOCUS: frame->platformOnActivate (false); return 0;
		case WM_SETCURSOR:
			if (LOWORD (lParam) == HTCLIENT)
			{
				SetCursor (LoadCursor (nullptr, IDC_ARROW));
				return TRUE;
			}
			break;
		default: break;
	}
	return DefWindowProcW (window, message, wParam, lParam);
}

void Win32Frame::paint ()
{
	PAINTSTRUCT ps;
	HDC dc = BeginPaint (window, &ps);
	if (!dc)
		return;
	surface.render (*frame);
	const PixelBuffer& buffer = surface.getBuffer ();
	const LONG left = std::max<LONG> (ps.rcPaint.left, 0);
	const LONG top = std::max<LONG> (ps.rcPaint.top, 0);
	const LONG right = std::min<LONG> (ps.rcPaint.right, buffer.getWidth ());
	const LONG bottom = std::min<LONG> (ps.rcPaint.bottom, buffer.getHeight ());
	if (right > left && bottom > top)
	{
		// The rows of the invalid band as a top-down bitmap of their own, so no
		// source offset has to be read in Windows' bottom-up convention.
		BITMAPINFO info {};
		info.bmiHeader.biSize = sizeof (info.bmiHeader);
		info.bmiHeader.biWidth = buffer.getWidth ();
		info.bmiHeader.biHeight = -(bottom - top);
		info.bmiHeader.biPlanes = 1;
		info.bmiHeader.biBitCount = 32;
		info.bmiHeader.biCompression = BI_RGB;
		SetDIBitsToDevice (dc, left, top, static_cast<DWORD> (right - left), static_cast<DWORD> (bottom - top), left, 0,
		                   0, static_cast<UINT> (bottom - top), buffer.row (top), &info, DIB_RGB_COLORS);
	}
	EndPaint (window, &ps);
}

void Win32Frame::mouseButton (UINT message, WPARAM wParam, LPARAM lParam)
{
	const MouseButton button = buttonOf (message, wParam);
	const bool down =
	    message != WM_LBUTTONUP && message != WM_MBUTTONUP && message != WM_RBUTTONUP && message != WM_XBUTTONUP;
	if (down)
	{
		// A click gives the editor the keyboard; the drag keeps the mouse until the last button is up.
		SetFocus (window);
		SetCapture (window);
		MouseDownEvent event (pointOf (lParam), button);
		event.clickCount = (message == WM_LBUTTONDBLCLK || message == WM_MBUTTONDBLCLK || message == WM_RBUTTONDBLCLK ||
		                    message == WM_XBUTTONDBLCLK)
		                       ? 2
		                       : 1;
		event.modifiers = currentModifiers ();
		event.timestamp = static_cast<uint64_t> (GetMessageTime ());
		frame->platformOnEvent (event);
		return;
	}
	MouseUpEvent event (pointOf (lParam), button);
	event.modifiers = currentModifiers ();
	event.timestamp = static_cast<uint64_t> (GetMessageTime ());
	// A host may close the editor from inside the edit the release ends: nothing of this object after it.
	const HWND own = window;
	frame->platformOnEvent (event);
	if (buttonsOf (wParam).empty () && GetCapture () == own)
		ReleaseCapture ();
}

void Win32Frame::mouseMove (WPARAM wParam, LPARAM lParam)
{
	const CPoint where = pointOf (lParam);
	if (!pointerInside)
	{
		pointerInside = true;
		TRACKMOUSEEVENT track {sizeof (track), TME_LEAVE, window, 0};
		TrackMouseEvent (&track);
		MouseEnterEvent enter (where);
		frame->platformOnEvent (enter);
	}
	MouseMoveEvent event (where, buttonsOf (wParam));
	event.modifiers = currentModifiers ();
	event.timestamp = static_cast<uint64_t> (GetMessageTime ());
	frame->platformOnEvent (event);
}

void Win32Frame::wheel (UINT message, WPARAM wParam, LPARAM lParam)
{
	// Wheel positions come in screen coordinates; one notch is WHEEL_DELTA.
	POINT p {GET_X_LPARAM (lParam), GET_Y_LPARAM (lParam)};
	ScreenToClient (window, &p);
	const double steps = static_cast<double> (GET_WHEEL_DELTA_WPARAM (wParam)) / WHEEL_DELTA;
	MouseWheelEvent event (CPoint (p.x, p.y), message == WM_MOUSEHWHEEL ? steps : 0.,
	                       message == WM_MOUSEWHEEL ? steps : 0.);
	event.modifiers = currentModifiers ();
	event.timestamp = static_cast<uint64_t> (GetMessageTime ());
	frame->platformOnEvent (event);
}

bool Win32Frame::key (UINT message, WPARAM wParam, LPARAM lParam)
{
	const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
	KeyboardEvent event (down ? EventType::KeyDown : EventType::KeyUp);
	translateVirtualKey (static_cast<uint32_t> (wParam), event);
	if (event.virt == VirtualKey::None && event.character == 0)
		return false;
	event.isRepeat = down && (lParam & (1 << 30)) != 0;
	event.modifiers = currentModifiers ();
	event.timestamp = static_cast<uint64_t> (GetMessageTime ());
	frame->platformOnEvent (event);
	// Keys the editor does not use get the default handling, so Alt and F10 still reach the host's menu.
	return event.consumed;
}

} // namespace VSTGUI
