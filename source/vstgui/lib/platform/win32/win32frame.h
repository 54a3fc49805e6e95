// A frame's window inside a host's window on Windows: a child window painted
// from the software renderer's pixels on WM_PAINT (only the invalid region),
// with the mouse captured during a drag and the keyboard while it has the focus.
#pragma once

#include "../inframemenu.h"
#include "../software/softwaresurface.h"
#include "win32timer.h"

#include <windows.h>

#include <memory>

namespace VSTGUI {

class Win32Frame : public IPlatformFrame
{
public:
	/** Creates the child window of `parent`; null when Windows refuses it.
	 *  While the frame is open, `timers` run as Windows timers. */
	static std::unique_ptr<Win32Frame> open (IPlatformFrameCallback* frame, const CRect& size, HWND parent,
	                                         FontRegistry& fonts, Win32Timers& timers);
	~Win32Frame () override;

	void invalidRect (const CRect& rect) override;
	bool setSize (const CRect& newSize) override;
	bool popupOptionMenu (COptionMenu* menu, const CPoint& where, MenuResultCallback done) override;

	HWND getWindow () const { return window; }
	/** The window class's name, for tests that look for windows left behind. */
	static const wchar_t* windowClassName ();

private:
	Win32Frame (IPlatformFrameCallback* frame, const CRect& size, FontRegistry& fonts, Win32Timers& timers);
	static LRESULT CALLBACK windowProc (HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
	LRESULT handle (UINT message, WPARAM wParam, LPARAM lParam);
	void paint ();
	void mouseButton (UINT message, WPARAM wParam, LPARAM lParam);
	void mouseMove (WPARAM wParam, LPARAM lParam);
	void wheel (UINT message, WPARAM wParam, LPARAM lParam);
	bool key (UINT message, WPARAM wParam, LPARAM lParam);

	IPlatformFrameCallback* frame;
	Win32Timers& timers;
	SoftwareSurface surface;
	InFrameMenu menu;
	HWND window {nullptr};
	bool pointerInside {false};
};

} // namespace VSTGUI
