// Opens a frame in memory whatever window it was given: for tests and tools
// that drive an editor without a window system.
#pragma once

#include "../iplatformframe.h"

namespace VSTGUI {

class OffscreenFrameConfig : public IPlatformFrameConfig
{
};

} // namespace VSTGUI
