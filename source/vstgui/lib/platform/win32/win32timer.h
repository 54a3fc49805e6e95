// Toolkit timers as Windows timers (WM_TIMER) of the UI thread, which the
// host's message loop dispatches. They run while a window frame is open; with
// none open the factory falls back to its manual clock, as offscreen frames need.
#pragma once

#include "../iplatformfactory.h"

#include <cstddef>

namespace VSTGUI {

class Win32Timers
{
public:
	void frameOpened () { ++openFrames; }
	void frameClosed () { --openFrames; }
	/** A Windows timer; null when no window frame is open. */
	std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback) const;
	/** How many Windows timers are running, for tests that check nothing is left. */
	static std::size_t runningTimers ();

private:
	std::size_t openFrames {0};
};

} // namespace VSTGUI
