// The platform settings a view opens its frame with, taken from the host.
#pragma once

#include "vstgui/lib/platform/iplatformframe.h"

#include <memory>

namespace Steinberg {
class IPlugFrame;
}

namespace zek::gui {

/** What the frame needs from the host besides the parent window: a host frame
 *  that offers IOffscreenHostFrame (test programs and tools) asks to open in
 *  memory. Otherwise, on Linux, the X11 window needs the host's run loop
 *  (IRunLoop from the IPlugFrame); without one the frame does not open. On
 *  Windows the answer is null. [UI thread] */
std::unique_ptr<VSTGUI::IPlatformFrameConfig> makeFrameConfig (Steinberg::IPlugFrame* hostFrame);

/** Whether `config` asks for a frame in memory. */
bool opensInMemory (const VSTGUI::IPlatformFrameConfig* config);

} // namespace zek::gui
