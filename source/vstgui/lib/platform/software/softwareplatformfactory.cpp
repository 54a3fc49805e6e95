#include "softwareplatformfactory.h"

#include "../../vstguiinit.h"
#include "../offscreen/offscreenframe.h"

#include <set>

namespace VSTGUI {

SoftwarePlatformFactory::SoftwarePlatformFactory ()
: fonts (std::make_unique<FontRegistry> ()), clock (std::make_unique<ManualClock> ())
{
}

SoftwarePlatformFactory::~SoftwarePlatformFactory () noexcept = default;

std::unique_ptr<IPlatformFrame> SoftwarePlatformFactory::createFrame (IPlatformFrameCallback* frame, const CRect& size,
                                                                      void*, PlatformType, IPlatformFrameConfig*) const
{
	return std::make_unique<OffscreenFrame> (frame, size, *fonts);
}

std::unique_ptr<IPlatformTimer> SoftwarePlatformFactory::createTimer (IPlatformTimerCallback* callback) const
{
	return clock->createTimer (callback);
}

bool SoftwarePlatformFactory::getAllFontFamilies (const FontFamilyCallback& callback) const noexcept
{
	try
	{
		std::set<std::string> seen;
		for (const auto& list : {fonts->loadedFamilies (), fonts->systemFamilies ()})
			for (const auto& name : list)
				if (seen.insert (name).second && !callback (name))
					return true;
		return true;
	}
	catch (...)
	{
		return false;
	}
}

int SoftwarePlatformFactory::loadFontFolder (const std::string& folder) const
{
	return fonts->addFontsInFolder (folder);
}

bool SoftwarePlatformFactory::loadFontFile (const std::string& path) const
{
	return fonts->addFontFile (path);
}

void SoftwarePlatformFactory::loadResourceFonts (const std::string& basePath) const
{
	std::string folder = basePath;
	if (!folder.empty () && folder.back () != '/' && folder.back () != '\\')
		folder += '/';
	loadFontFolder (folder + "Fonts");
}

const SoftwarePlatformFactory* getSoftwarePlatformFactory ()
{
	return dynamic_cast<const SoftwarePlatformFactory*> (&getPlatformFactory ());
}

} // namespace VSTGUI
