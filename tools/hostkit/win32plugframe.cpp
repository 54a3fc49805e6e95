#include "win32plugframe.h"

namespace hostkit {

using namespace Steinberg;

tresult PLUGIN_API Win32PlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
	if (!view || !newSize)
		return kInvalidArgument;
	resizes.push_back (*newSize);
	window.resize (newSize->getWidth (), newSize->getHeight ());
	// The window now has the size: tell the view, as the SDK asks of hosts.
	return view->onSize (newSize);
}

tresult PLUGIN_API Win32PlugFrame::queryInterface (const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = static_cast<IPlugFrame*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

} // namespace hostkit
