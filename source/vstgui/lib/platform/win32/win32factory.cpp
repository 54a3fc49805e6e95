#include "win32factory.h"

#include "../offscreen/offscreenframeconfig.h"
#include "win32frame.h"

namespace VSTGUI {

std::unique_ptr<IPlatformFrame> Win32Factory::createFrame (IPlatformFrameCallback* frame, const CRect& size,
                                                           void* parent, PlatformType platformType,
                                                           IPlatformFrameConfig* config) const
{
	// Tests and tools ask for memory; other window types only they pass, for the same end.
	if (platformType != PlatformType::kHWND || dynamic_cast<OffscreenFrameConfig*> (config))
		return SoftwarePlatformFactory::createFrame (frame, size, parent, platformType, config);
	return Win32Frame::open (frame, size, static_cast<HWND> (parent), getFontRegistry (), timers);
}

std::unique_ptr<IPlatformTimer> Win32Factory::createTimer (IPlatformTimerCallback* callback) const
{
	if (auto timer = timers.createTimer (callback))
		return timer;
	return SoftwarePlatformFactory::createTimer (callback);
}

void Win32Factory::setResourceBasePath (const UTF8String& path) const noexcept
{
	try
	{
		loadResourceFonts (path.getString ());
	}
	catch (...)
	{
		// Fonts that cannot be loaded leave the system's.
	}
}

} // namespace VSTGUI
