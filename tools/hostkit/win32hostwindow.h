// A Windows host's side of an embedded editor: a top-level window at the
// screen's origin for the editor to embed in, the thread's message loop, a look
// at a window's pixels, and input through SendInput, as a user's.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace hostkit {

/** A window's pixels as the screen shows them, 0x00RRGGBB, rows top to bottom. */
struct Win32Capture
{
	int width {0};
	int height {0};
	std::vector<uint32_t> pixels;

	uint32_t at (int x, int y) const { return pixels[static_cast<std::size_t> (y * width + x)] & 0xffffff; }
	/** How many pixels of the rectangle differ from `rgb` (0x00RRGGBB). */
	int countNot (uint32_t rgb, int left, int top, int right, int bottom) const;
};

class Win32HostWindow
{
public:
	Win32HostWindow (int width, int height);
	~Win32HostWindow ();
	Win32HostWindow (const Win32HostWindow&) = delete;
	Win32HostWindow& operator= (const Win32HostWindow&) = delete;

	HWND get () const { return window; }
	/** The one child window, or null when there is none (or more than one). */
	HWND child () const;
	/** Resizes the window's client area, as a host does when its editor asks. */
	void resize (int width, int height);

	static Win32Capture capture (HWND window);
	/** Dispatches the thread's messages until `done` answers true or `timeoutMs` passes; answers `done`. */
	static bool pumpUntil (const std::function<bool ()>& done, int timeoutMs);
	static void pump (int ms);

	/** Pointer input at screen positions (the window's client positions). */
	static void moveTo (int x, int y);
	static void press ();
	static void release ();
	static void click (int x, int y);
	static void wheel (int notches);
	static void tapKey (WORD virtualKey);

private:
	HWND window {nullptr};
};

} // namespace hostkit
