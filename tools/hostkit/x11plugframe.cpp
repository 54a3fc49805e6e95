#include "x11plugframe.h"

namespace hostkit {

using namespace Steinberg;

tresult PLUGIN_API X11PlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
	if (!view || !newSize)
		return kInvalidArgument;
	resizes.push_back (*newSize);
	window.resize (static_cast<uint16_t> (newSize->getWidth ()), static_cast<uint16_t> (newSize->getHeight ()));
	// The window now has the size: tell the view, as the SDK asks of hosts.
	return view->onSize (newSize);
}

tresult PLUGIN_API X11PlugFrame::queryInterface (const TUID iid, void** obj)
{
	if (offerRunLoop && FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
	{
		runLoop.addRef ();
		*obj = static_cast<Linux::IRunLoop*> (&runLoop);
		return kResultOk;
	}
	if (FUnknownPrivate::iidEqual (iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = static_cast<IPlugFrame*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

} // namespace hostkit
