// The platform services behind the toolkit: windows for frames, timers and
// fonts. `VSTGUI::init` creates the factory for the running platform.
#pragma once

#include "iplatformframe.h"
#include "iplatformtimer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace VSTGUI {

class Win32Factory;
class LinuxFactory;

class IPlatformFactory
{
public:
	/** Called with each family name; answering false ends the walk. */
	using FontFamilyCallback = std::function<bool (const std::string&)>;

	virtual ~IPlatformFactory () noexcept = default;

	virtual std::unique_ptr<IPlatformFrame> createFrame (IPlatformFrameCallback* frame, const CRect& size, void* parent,
	                                                     PlatformType platformType,
	                                                     IPlatformFrameConfig* config) const = 0;
	virtual std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback) const = 0;
	/** Walks the families of the loaded font files and of the system. */
	virtual bool getAllFontFamilies (const FontFamilyCallback& callback) const noexcept = 0;

	virtual const Win32Factory* asWin32Factory () const noexcept { return nullptr; }
	virtual const LinuxFactory* asLinuxFactory () const noexcept { return nullptr; }
};

} // namespace VSTGUI
