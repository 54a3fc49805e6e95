#include "frameconfig.h"

#include "offscreeneditor.h"

#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/lib/platform/offscreen/offscreenframeconfig.h"

namespace zek::gui {

std::unique_ptr<VSTGUI::IPlatformFrameConfig> makeFrameConfig (Steinberg::IPlugFrame* hostFrame)
{
	if (!hostFrame)
		return nullptr;
	void* offscreenHost = nullptr;
	if (hostFrame->queryInterface (IOffscreenHostFrame_iid, &offscreenHost) != Steinberg::kResultOk ||
	    !offscreenHost)
		return nullptr;
	static_cast<Steinberg::FUnknown*> (offscreenHost)->release ();
	return std::make_unique<VSTGUI::OffscreenFrameConfig> ();
}

bool opensInMemory (const VSTGUI::IPlatformFrameConfig* config)
{
	return dynamic_cast<const VSTGUI::OffscreenFrameConfig*> (config) != nullptr;
}

} // namespace zek::gui
