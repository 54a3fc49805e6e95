// The host's run loop (Steinberg::Linux::IRunLoop, offered through its
// IPlugFrame) as the toolkit's X11 run loop, so an X11 frame watches its
// connection and runs its timers on the host's UI thread. Linux only.
#pragma once

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/lib/platform/platform_x11.h"

#include <vector>

namespace zek::gui {

class HostRunLoop : public VSTGUI::ReferenceCounted<VSTGUI::X11::IRunLoop>
{
public:
	/** The run loop that `plugFrame` offers; null when there is none. [UI thread] */
	static VSTGUI::SharedPointer<VSTGUI::X11::IRunLoop> of (Steinberg::IPlugFrame* plugFrame);

	explicit HostRunLoop (Steinberg::Linux::IRunLoop* hostRunLoop);
	/** Unregisters whatever is still registered, so nothing stays with the host. */
	~HostRunLoop () noexcept override;

	bool registerEventHandler (int fd, VSTGUI::X11::IEventHandler* handler) override;
	bool unregisterEventHandler (VSTGUI::X11::IEventHandler* handler) override;
	bool registerTimer (uint64_t intervalMs, VSTGUI::X11::ITimerHandler* handler) override;
	bool unregisterTimer (VSTGUI::X11::ITimerHandler* handler) override;

	class EventBridge;
	class TimerBridge;

private:
	Steinberg::IPtr<Steinberg::Linux::IRunLoop> host;
	std::vector<Steinberg::IPtr<EventBridge>> events;
	std::vector<Steinberg::IPtr<TimerBridge>> timers;
};

} // namespace zek::gui
