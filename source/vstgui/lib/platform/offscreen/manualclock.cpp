#include "manualclock.h"

#include <algorithm>

namespace VSTGUI {

class ManualClock::Timer : public IPlatformTimer
{
public:
	Timer (ManualClock& clock, IPlatformTimerCallback* callback) : clock (clock), callback (callback) {}
	~Timer () override { stop (); }

	bool start (uint32_t periodMs) override
	{
		stop ();
		id = clock.nextId++;
		// A zero period would fire forever within one advance.
		const uint32_t period = std::max<uint32_t> (periodMs, 1);
		clock.timers[id] = {callback, period, clock.currentTime + period};
		return true;
	}
	bool stop () override
	{
		if (!id)
			return false;
		clock.timers.erase (id);
		id = 0;
		return true;
	}

private:
	ManualClock& clock;
	IPlatformTimerCallback* callback;
	uint64_t id {0};
};

std::unique_ptr<IPlatformTimer> ManualClock::createTimer (IPlatformTimerCallback* callback)
{
	return std::make_unique<Timer> (*this, callback);
}

void ManualClock::advance (uint32_t ms)
{
	const uint64_t target = currentTime + ms;
	for (;;)
	{
		// Earliest due first; among equals the one started first. Callbacks may start or stop timers.
		auto next = timers.end ();
		for (auto it = timers.begin (); it != timers.end (); ++it)
			if (it->second.due <= target && (next == timers.end () || it->second.due < next->second.due))
				next = it;
		if (next == timers.end ())
			break;
		currentTime = next->second.due;
		next->second.due += next->second.period;
		next->second.callback->fire ();
	}
	currentTime = target;
}

} // namespace VSTGUI
