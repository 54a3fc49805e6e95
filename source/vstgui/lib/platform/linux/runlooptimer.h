// Toolkit timers on the run loop of the open X11 frames. Timers are not tied
// to a frame, so they take the run loop of the frame opened last that is still
// open; with no frame open there is none, and the factory falls back to its
// manual clock.
#pragma once

#include "../iplatformfactory.h"
#include "../platform_x11.h"

#include <vector>

namespace VSTGUI {

class RunLoopTimer : public IPlatformTimer, public X11::ITimerHandler
{
public:
	RunLoopTimer (SharedPointer<X11::IRunLoop> runLoop, IPlatformTimerCallback* callback);
	~RunLoopTimer () override;

	bool start (uint32_t periodMs) override;
	bool stop () override;
	void onTimer () override;

private:
	// Held, so a timer stopped after its frame closed still reaches the run loop it used.
	SharedPointer<X11::IRunLoop> runLoop;
	IPlatformTimerCallback* callback;
	bool running {false};
};

/** The run loops of the open X11 frames, oldest first. */
class OpenFrameRunLoops
{
public:
	void add (const SharedPointer<X11::IRunLoop>& runLoop);
	/** Drops one use of `runLoop`. */
	void remove (const SharedPointer<X11::IRunLoop>& runLoop);
	/** A timer on the newest run loop; null when no frame is open. */
	std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback) const;

private:
	std::vector<SharedPointer<X11::IRunLoop>> runLoops;
};

} // namespace VSTGUI
