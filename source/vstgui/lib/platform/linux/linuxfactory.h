// The Linux face of the platform factory.
#pragma once

#include "../software/softwareplatformfactory.h"

namespace VSTGUI {

class LinuxFactory : public SoftwarePlatformFactory
{
public:
	/** The plug-in's resource folder; the font files in its "Fonts" folder are loaded. */
	void setResourcePath (const std::string& path) const noexcept;
	const LinuxFactory* asLinuxFactory () const noexcept override { return this; }
};

} // namespace VSTGUI
