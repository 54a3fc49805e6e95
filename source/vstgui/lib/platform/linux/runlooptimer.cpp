#include "runlooptimer.h"

#include <algorithm>

namespace VSTGUI {

RunLoopTimer::RunLoopTimer (SharedPointer<X11::IRunLoop> runLoop, IPlatformTimerCallback* callback)
: runLoop (std::move (runLoop)), callback (callback)
{
}

RunLoopTimer::~RunLoopTimer ()
{
	stop ();
}

bool RunLoopTimer::start (uint32_t periodMs)
{
	stop ();
	// A zero period would keep the run loop spinning.
	running = runLoop->registerTimer (std::max<uint32_t> (periodMs, 1), this);
	return running;
}

bool RunLoopTimer::stop ()
{
	if (!running)
		return false;
	running = false;
	runLoop->unregisterTimer (this);
	return true;
}

void RunLoopTimer::onTimer ()
{
	// The callback may stop and delete this timer: nothing may follow it.
	callback->fire ();
}

} // namespace VSTGUI

namespace VSTGUI {

void OpenFrameRunLoops::add (const SharedPointer<X11::IRunLoop>& runLoop)
{
	runLoops.push_back (runLoop);
}

void OpenFrameRunLoops::remove (const SharedPointer<X11::IRunLoop>& runLoop)
{
	auto it = std::find (runLoops.rbegin (), runLoops.rend (), runLoop);
	if (it != runLoops.rend ())
		runLoops.erase (std::next (it).base ());
}

std::unique_ptr<IPlatformTimer> OpenFrameRunLoops::createTimer (IPlatformTimerCallback* callback) const
{
	if (runLoops.empty ())
		return nullptr;
	return std::make_unique<RunLoopTimer> (runLoops.back (), callback);
}

} // namespace VSTGUI
