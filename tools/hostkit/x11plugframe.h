// A Linux host's side of an embedded editor: the IPlugFrame it gives the view,
// offering its run loop (IRunLoop) as Linux hosts do, and following the view's
// resize requests with its window, as a DAW's editor window does.
#pragma once

#include "pollrunloop.h"
#include "x11hostwindow.h"

#include "pluginterfaces/gui/iplugview.h"

#include <vector>

namespace hostkit {

class X11PlugFrame final : public Steinberg::IPlugFrame
{
public:
	/** `offerRunLoop` false makes a host without IRunLoop, which the view must refuse. */
	X11PlugFrame (X11HostWindow& window, bool offerRunLoop = true) : window (window), offerRunLoop (offerRunLoop) {}

	PollRunLoop runLoop;
	/** Every resizeView the view asked for, in order. */
	std::vector<Steinberg::ViewRect> resizes;

	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	// Lives on the host's stack or in its object, longer than any view it is given.
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	X11HostWindow& window;
	bool offerRunLoop;
};

} // namespace hostkit
