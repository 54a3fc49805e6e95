// Toolkit timers as Windows timers (WM_TIMER) of the UI thread, which every
// Windows host's message loop dispatches, even before its editor window opens.
// Only while frames are open in memory and none in a window does the factory
// fall back to its manual clock, which tests and tools drive by hand.
#pragma once

#include "../iplatformfactory.h"

#include <cstddef>

namespace VSTGUI {

class Win32Timers
{
public:
	void frameOpened () { ++openFrames; }
	void frameClosed () { --openFrames; }
	/** A Windows timer; null when frames are open in memory and none in a window. */
	std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback) const;
	/** How many Windows timers are running, for tests that check nothing is left. */
	static std::size_t runningTimers ();

private:
	std::size_t openFrames {0};
};

} // namespace VSTGUI
