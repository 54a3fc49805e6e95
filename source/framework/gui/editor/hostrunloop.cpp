#include "hostrunloop.h"

#include <algorithm>

namespace zek::gui {

using namespace Steinberg;

/** What the host calls for a readable descriptor. It stays alive while the host
 *  holds it; once unregistered it has no target and does nothing. */
class HostRunLoop::EventBridge : public Linux::IEventHandler
{
public:
	explicit EventBridge (VSTGUI::X11::IEventHandler* target) : target (target) { FUNKNOWN_CTOR }
	virtual ~EventBridge () = default;

	void PLUGIN_API onFDIsSet (Linux::FileDescriptor) override
	{
		// The handler may unregister itself, which drops our list's reference.
		IPtr<EventBridge> self (this);
		try
		{
			if (target)
				target->onEvent ();
		}
		catch (...)
		{
			// Nothing may leave an interface method; the event is lost.
		}
	}

	VSTGUI::X11::IEventHandler* target;
	DECLARE_FUNKNOWN_METHODS
};
IMPLEMENT_FUNKNOWN_METHODS (HostRunLoop::EventBridge, Linux::IEventHandler, Linux::IEventHandler::iid)

class HostRunLoop::TimerBridge : public Linux::ITimerHandler
{
public:
	explicit TimerBridge (VSTGUI::X11::ITimerHandler* target) : target (target) { FUNKNOWN_CTOR }
	virtual ~TimerBridge () = default;

	void PLUGIN_API onTimer () override
	{
		IPtr<TimerBridge> self (this);
		try
		{
			if (target)
				target->onTimer ();
		}
		catch (...)
		{
			// Nothing may leave an interface method; this tick is lost.
		}
	}

	VSTGUI::X11::ITimerHandler* target;
	DECLARE_FUNKNOWN_METHODS
};
IMPLEMENT_FUNKNOWN_METHODS (HostRunLoop::TimerBridge, Linux::ITimerHandler, Linux::ITimerHandler::iid)

namespace {

template <class Bridge, class Target>
auto findBridge (std::vector<IPtr<Bridge>>& bridges, Target* target)
{
	return std::find_if (bridges.begin (), bridges.end (), [target] (const auto& b) { return b->target == target; });
}

} // namespace

VSTGUI::SharedPointer<VSTGUI::X11::IRunLoop> HostRunLoop::of (IPlugFrame* plugFrame)
{
	if (!plugFrame)
		return nullptr;
	FUnknownPtr<Linux::IRunLoop> hostRunLoop (plugFrame);
	if (!hostRunLoop)
		return nullptr;
	return VSTGUI::owned<VSTGUI::X11::IRunLoop> (new HostRunLoop (hostRunLoop));
}

HostRunLoop::HostRunLoop (Linux::IRunLoop* hostRunLoop) : host (hostRunLoop) {}

HostRunLoop::~HostRunLoop () noexcept
{
	for (auto& bridge : events)
	{
		bridge->target = nullptr;
		host->unregisterEventHandler (bridge);
	}
	for (auto& bridge : timers)
	{
		bridge->target = nullptr;
		host->unregisterTimer (bridge);
	}
}

bool HostRunLoop::registerEventHandler (int fd, VSTGUI::X11::IEventHandler* handler)
{
	if (!handler || findBridge (events, handler) != events.end ())
		return false;
	auto bridge = owned (new EventBridge (handler));
	if (host->registerEventHandler (bridge, fd) != kResultTrue)
		return false;
	events.push_back (bridge);
	return true;
}

bool HostRunLoop::unregisterEventHandler (VSTGUI::X11::IEventHandler* handler)
{
	auto it = findBridge (events, handler);
	if (it == events.end ())
		return false;
	IPtr<EventBridge> bridge = *it;
	events.erase (it);
	bridge->target = nullptr;
	host->unregisterEventHandler (bridge);
	return true;
}

bool HostRunLoop::registerTimer (uint64_t intervalMs, VSTGUI::X11::ITimerHandler* handler)
{
	if (!handler || findBridge (timers, handler) != timers.end ())
		return false;
	auto bridge = owned (new TimerBridge (handler));
	if (host->registerTimer (bridge, intervalMs) != kResultTrue)
		return false;
	timers.push_back (bridge);
	return true;
}

bool HostRunLoop::unregisterTimer (VSTGUI::X11::ITimerHandler* handler)
{
	auto it = findBridge (timers, handler);
	if (it == timers.end ())
		return false;
	IPtr<TimerBridge> bridge = *it;
	timers.erase (it);
	bridge->target = nullptr;
	host->unregisterTimer (bridge);
	return true;
}

} // namespace zek::gui
