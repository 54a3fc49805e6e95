// The platform settings a view opens its frame with, taken from the host.
#pragma once

#include "vstgui/lib/platform/iplatformframe.h"

#include <memory>

namespace Steinberg {
class IPlugFrame;
}

namespace zek::gui {

/** What the frame needs from the host besides the parent window. Today that
 *  is only the request of a host frame that offers IOffscreenHostFrame (test
 *  programs and tools) to open in memory; for any other host, or none, the
 *  answer is null. A native window that needs more of the host (the X11 one:
 *  the host's run loop from the IPlugFrame) puts it here. */
std::unique_ptr<VSTGUI::IPlatformFrameConfig> makeFrameConfig (Steinberg::IPlugFrame* hostFrame);

/** Whether `config` asks for a frame in memory. */
bool opensInMemory (const VSTGUI::IPlatformFrameConfig* config);

} // namespace zek::gui
