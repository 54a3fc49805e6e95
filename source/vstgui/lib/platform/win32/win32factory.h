// The Windows face of the platform factory: frames of the type kHWND open as
// child windows of the host's window; any other type, or one with an
// OffscreenFrameConfig, opens in memory. Timers are Windows timers except while
// frames are open in memory only.
#pragma once

#include "../../cstring.h"
#include "../software/softwareplatformfactory.h"
#include "win32timer.h"

namespace VSTGUI {

class Win32Factory : public SoftwarePlatformFactory
{
public:
	/** For kHWND, `parent` is the host's HWND. */
	std::unique_ptr<IPlatformFrame> createFrame (IPlatformFrameCallback* frame, const CRect& size, void* parent,
	                                             PlatformType platformType,
	                                             IPlatformFrameConfig* config) const override;
	/** A Windows timer, or one on the manual clock while frames are open in memory only. */
	std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback) const override;

	/** The plug-in's resource folder; the font files in its "Fonts" folder are loaded. */
	void setResourceBasePath (const UTF8String& path) const noexcept;
	const Win32Factory* asWin32Factory () const noexcept override { return this; }

private:
	// Changed by frames opening and closing through the const factory interface.
	mutable Win32Timers timers;
};

} // namespace VSTGUI
