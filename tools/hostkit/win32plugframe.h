// A Windows host's side of an embedded editor: the IPlugFrame it gives the
// view, following the view's resize requests with its window, as a DAW's
// editor window does.
#pragma once

#include "win32hostwindow.h"

#include "pluginterfaces/gui/iplugview.h"

#include <vector>

namespace hostkit {

class Win32PlugFrame final : public Steinberg::IPlugFrame
{
public:
	explicit Win32PlugFrame (Win32HostWindow& window) : window (window) {}

	/** Every resizeView the view asked for, in order. */
	std::vector<Steinberg::ViewRect> resizes;

	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	// Lives on the host's stack or in its object, longer than any view it is given.
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	Win32HostWindow& window;
};

} // namespace hostkit
