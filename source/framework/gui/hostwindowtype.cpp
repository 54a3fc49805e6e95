#include "hostwindowtype.h"

#include "pluginterfaces/gui/iplugview.h"

#include <cstring>

namespace zek::gui {

HostWindowType hostWindowType () noexcept
{
	return {Steinberg::kPlatformTypeHWND, VSTGUI::PlatformType::kHWND};
}

bool isHostWindowType (const char* type) noexcept
{
	return type && std::strcmp (type, hostWindowType ().name) == 0;
}

} // namespace zek::gui
