// The run loop an X11 frame lives on. Linux has no process-wide event loop, so
// the host lends its own: the frame's X connection is watched through it and
// every toolkit timer runs on it. Nothing here starts a thread.
#pragma once

#include "../vstguibase.h"
#include "iplatformframe.h"

#include <cstdint>

namespace VSTGUI {
namespace X11 {

class IEventHandler
{
public:
	virtual ~IEventHandler () = default;
	/** The watched file descriptor is readable. */
	virtual void onEvent () = 0;
};

class ITimerHandler
{
public:
	virtual ~ITimerHandler () = default;
	virtual void onTimer () = 0;
};

/** Handlers stay registered until they are unregistered; a handler may
 *  unregister itself, or another, from inside its own call. */
class IRunLoop : public IReference
{
public:
	virtual bool registerEventHandler (int fd, IEventHandler* handler) = 0;
	virtual bool unregisterEventHandler (IEventHandler* handler) = 0;
	/** Calls `handler` every `intervalMs` milliseconds until unregistered. */
	virtual bool registerTimer (uint64_t intervalMs, ITimerHandler* handler) = 0;
	virtual bool unregisterTimer (ITimerHandler* handler) = 0;
};

/** What `CFrame::open` needs on Linux: a frame without a run loop does not open. */
class FrameConfig : public IPlatformFrameConfig
{
public:
	SharedPointer<IRunLoop> runLoop;
};

} // namespace X11
} // namespace VSTGUI
