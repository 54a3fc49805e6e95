// The run loop of the offscreen platform: time stands still until someone
// advances it, and due timers fire then, in order, on the calling thread.
#pragma once

#include "../iplatformfactory.h"

#include <cstdint>
#include <map>
#include <memory>

namespace VSTGUI {

class ManualClock
{
public:
	/** Moves time on by `ms`, firing every timer that falls due on the way. */
	void advance (uint32_t ms);
	uint64_t now () const { return currentTime; }
	std::size_t runningTimers () const { return timers.size (); }

	std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback);

private:
	struct Entry
	{
		IPlatformTimerCallback* callback;
		uint32_t period;
		uint64_t due;
	};
	class Timer;

	uint64_t currentTime {0};
	uint64_t nextId {1};
	std::map<uint64_t, Entry> timers;
};

} // namespace VSTGUI
