#include "hostwindowtype.h"

#include "pluginterfaces/gui/iplugview.h"

#include <cstring>

namespace zek::gui {

HostWindowType hostWindowType () noexcept
{
#ifdef _WIN32
	return {Steinberg::kPlatformTypeHWND, VSTGUI::PlatformType::kHWND};
#else
	return {Steinberg::kPlatformTypeX11EmbedWindowID, VSTGUI::PlatformType::kX11EmbedWindowID};
#endif
}

bool isHostWindowType (const char* type) noexcept
{
	return type && std::strcmp (type, hostWindowType ().name) == 0;
}

} // namespace zek::gui
