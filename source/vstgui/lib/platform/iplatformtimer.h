// A repeating timer as the platform runs it, and what it calls.
#pragma once

#include <cstdint>

namespace VSTGUI {

class IPlatformTimerCallback
{
public:
	virtual ~IPlatformTimerCallback () = default;
	virtual void fire () = 0;
};

class IPlatformTimer
{
public:
	virtual ~IPlatformTimer () = default;
	virtual bool start (uint32_t periodMs) = 0;
	virtual bool stop () = 0;
};

} // namespace VSTGUI
