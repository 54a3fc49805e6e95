// Start and stop of the toolkit for one loaded module.
#pragma once

#include "platform/iplatformfactory.h"

namespace VSTGUI {

/** The module's instance handle (HINSTANCE on Windows, the library handle elsewhere). */
using PlatformInstanceHandle = void*;

/** Creates the platform factory; a second call without `exit` does nothing. */
void init (PlatformInstanceHandle instance);
/** Destroys the platform factory and everything it loaded. */
void exit ();
/** The factory between `init` and `exit`; calling it outside them ends the program. */
const IPlatformFactory& getPlatformFactory ();

} // namespace VSTGUI
