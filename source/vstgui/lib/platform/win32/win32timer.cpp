#include "win32timer.h"

#include "../offscreen/offscreenframe.h"

#include <windows.h>

#include <algorithm>
#include <map>

namespace VSTGUI {

namespace {

class Win32Timer;

// Thread timers carry only their id: this maps it back. A plain pointer, made
// with the first timer and gone with the last, so no static destructor runs
// after a host has stopped the module.
std::map<UINT_PTR, Win32Timer*>* running = nullptr;

class Win32Timer : public IPlatformTimer
{
public:
	explicit Win32Timer (IPlatformTimerCallback* callback) : callback (callback) {}
	~Win32Timer () override { stop (); }

	bool start (uint32_t periodMs) override
	{
		stop ();
		id = SetTimer (nullptr, 0, std::max<UINT> (periodMs, USER_TIMER_MINIMUM), &Win32Timer::onTimer);
		if (!id)
			return false;
		if (!running)
			running = new std::map<UINT_PTR, Win32Timer*>;
		(*running)[id] = this;
		return true;
	}
	bool stop () override
	{
		if (!id)
			return false;
		KillTimer (nullptr, id);
		running->erase (id);
		if (running->empty ())
		{
			delete running;
			running = nullptr;
		}
		id = 0;
		return true;
	}

private:
	static void CALLBACK onTimer (HWND, UINT, UINT_PTR id, DWORD)
	{
		if (!running)
			return;
		auto it = running->find (id);
		if (it == running->end ())
			return;
		// The callback may stop and delete the timer: nothing may follow it. An
		// exception must not unwind through Windows' code; the tick is lost.
		try
		{
			it->second->callback->fire ();
		}
		catch (...)
		{
		}
	}

	IPlatformTimerCallback* callback;
	UINT_PTR id {0};
};

} // namespace

std::unique_ptr<IPlatformTimer> Win32Timers::createTimer (IPlatformTimerCallback* callback) const
{
	if (openFrames == 0 && OffscreenFrame::openFrames () > 0)
		return nullptr;
	return std::make_unique<Win32Timer> (callback);
}

std::size_t Win32Timers::runningTimers ()
{
	return running ? running->size () : 0;
}

} // namespace VSTGUI
