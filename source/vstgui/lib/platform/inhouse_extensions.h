// What this toolkit offers beyond VSTGUI's API, for the code above it: frames
// opened in memory with their pixels and PNG files, the manual clock their
// timers run on, and whether the toolkit is started. Everything else above
// the toolkit names only headers that VSTGUI has, at VSTGUI's paths, so this
// one header is what a build on the real VSTGUI would have to supply anew.
#pragma once

#include "offscreen/offscreenframe.h"
#include "offscreen/offscreenframeconfig.h"
#include "software/pngwriter.h"
#include "software/softwareplatformfactory.h"

namespace VSTGUI {

/** Whether `init` has run without a matching `exit`. */
bool hasPlatformFactory ();

} // namespace VSTGUI
