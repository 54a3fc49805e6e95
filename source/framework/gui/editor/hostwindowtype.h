// The one window type this system's hosts embed editors in: the name a host
// passes to the view (a VST 3 platform type) and the toolkit's type for it.
// Windows hosts pass an HWND, Linux hosts an X11 window id.
// Views accept no other name, so nothing but a real host window reaches them.
#pragma once

#include "vstgui/lib/platform/iplatformframe.h"

namespace zek::gui {

struct HostWindowType
{
	const char* name;
	VSTGUI::PlatformType platformType;
};

/** "HWND" and VSTGUI's kHWND on Windows; "X11EmbedWindowID" and kX11EmbedWindowID on Linux. */
HostWindowType hostWindowType () noexcept;

/** Whether `type` is exactly (byte for byte) the host window type's name; false for null. */
bool isHostWindowType (const char* type) noexcept;

} // namespace zek::gui
