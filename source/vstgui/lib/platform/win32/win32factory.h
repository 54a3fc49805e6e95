// The Windows face of the platform factory.
#pragma once

#include "../../cstring.h"
#include "../software/softwareplatformfactory.h"

namespace VSTGUI {

class Win32Factory : public SoftwarePlatformFactory
{
public:
	/** The plug-in's resource folder; the font files in its "Fonts" folder are loaded. */
	void setResourceBasePath (const UTF8String& path) const noexcept;
	const Win32Factory* asWin32Factory () const noexcept override { return this; }
};

} // namespace VSTGUI
