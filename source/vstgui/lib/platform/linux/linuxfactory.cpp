#include "linuxfactory.h"

#include "../offscreen/offscreenframeconfig.h"
#include "x11frame.h"

#include <cstdint>

namespace VSTGUI {

std::unique_ptr<IPlatformFrame> LinuxFactory::createFrame (IPlatformFrameCallback* frame, const CRect& size,
                                                           void* parent, PlatformType platformType,
                                                           IPlatformFrameConfig* config) const
{
	// Tests and tools ask for memory; other window types only they pass, for the same end.
	if (platformType != PlatformType::kX11EmbedWindowID || dynamic_cast<OffscreenFrameConfig*> (config))
		return SoftwarePlatformFactory::createFrame (frame, size, parent, platformType, config);
	auto* x11Config = dynamic_cast<X11::FrameConfig*> (config);
	if (!x11Config)
		return nullptr;
	// The host passes the window id in the pointer. X11 ids have 32 bits: a larger value is
	// no window of this display, and cut short it would name another one.
	const auto handle = reinterpret_cast<uintptr_t> (parent);
	if (handle > UINT32_MAX)
		return nullptr;
	const auto window = static_cast<uint32_t> (handle);
	return X11Frame::open (frame, size, window, x11Config->runLoop, getFontRegistry (), openRunLoops);
}

std::unique_ptr<IPlatformTimer> LinuxFactory::createTimer (IPlatformTimerCallback* callback) const
{
	if (auto timer = openRunLoops.createTimer (callback))
		return timer;
	return SoftwarePlatformFactory::createTimer (callback);
}

void LinuxFactory::setResourcePath (const std::string& path) const noexcept
{
	try
	{
		loadResourceFonts (path);
	}
	catch (...)
	{
		// Fonts that cannot be loaded leave the system's.
	}
}

} // namespace VSTGUI
