// The Linux face of the platform factory: frames of the type
// kX11EmbedWindowID open as X11 child windows on the host's run loop; any
// other type, or one with an OffscreenFrameConfig, opens in memory. Timers run
// on the run loop of the open X11 frames.
#pragma once

#include "../software/softwareplatformfactory.h"
#include "runlooptimer.h"

namespace VSTGUI {

class LinuxFactory : public SoftwarePlatformFactory
{
public:
	/** `config` must be an X11::FrameConfig with a run loop for kX11EmbedWindowID;
	 *  `parent` is then the host window's id. */
	std::unique_ptr<IPlatformFrame> createFrame (IPlatformFrameCallback* frame, const CRect& size, void* parent,
	                                             PlatformType platformType,
	                                             IPlatformFrameConfig* config) const override;
	/** On the run loop of the newest open X11 frame, else on the manual clock. */
	std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback) const override;

	/** The plug-in's resource folder; the font files in its "Fonts" folder are loaded. */
	void setResourcePath (const std::string& path) const noexcept;
	const LinuxFactory* asLinuxFactory () const noexcept override { return this; }

private:
	// Changed by frames opening and closing through the const factory interface.
	mutable OpenFrameRunLoops openRunLoops;
};

} // namespace VSTGUI
