#include "frameconfig.h"

#include "source/interfaces/offscreeneditor.h"

#ifndef _WIN32
#include "hostrunloop.h"
#endif

#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/lib/platform/inhouse_extensions.h"

namespace zek::gui {

namespace {

bool asksForMemory (Steinberg::IPlugFrame* hostFrame)
{
	void* offscreenHost = nullptr;
	if (!hostFrame || hostFrame->queryInterface (IOffscreenHostFrame_iid, &offscreenHost) != Steinberg::kResultOk ||
	    !offscreenHost)
		return false;
	static_cast<Steinberg::FUnknown*> (offscreenHost)->release ();
	return true;
}

} // namespace

std::unique_ptr<VSTGUI::IPlatformFrameConfig> makeFrameConfig (Steinberg::IPlugFrame* hostFrame)
{
	if (asksForMemory (hostFrame))
		return std::make_unique<VSTGUI::OffscreenFrameConfig> ();
#ifdef _WIN32
	return nullptr;
#else
	auto config = std::make_unique<VSTGUI::X11::FrameConfig> ();
	config->runLoop = HostRunLoop::of (hostFrame);
	return config;
#endif
}

bool opensInMemory (const VSTGUI::IPlatformFrameConfig* config)
{
	return dynamic_cast<const VSTGUI::OffscreenFrameConfig*> (config) != nullptr;
}

} // namespace zek::gui
