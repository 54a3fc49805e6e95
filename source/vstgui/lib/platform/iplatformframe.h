// What a frame needs from the window system, and what the window system calls
// back. Sizes and positions here are window pixels (zoomed).
#pragma once

#include "../cdrawcontext.h"
#include "../crect.h"
#include "../events.h"
#include "iplatformtimer.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace VSTGUI {

class COptionMenu;

enum class PlatformType : int32_t
{
	kHWND,
	kWindowRef,
	kNSView,
	kUIView,
	kHIView,
	kX11EmbedWindowID,
	kDefaultNative = -1
};

/** Optional platform-specific settings for opening a frame. */
class IPlatformFrameConfig
{
public:
	virtual ~IPlatformFrameConfig () = default;
};

class IPlatformFrameCallback
{
public:
	virtual ~IPlatformFrameCallback () = default;
	/** Draw the part `rect` (window pixels) of the frame into `context`. */
	virtual void platformDrawRect (CDrawContext* context, const CRect& rect) = 0;
	/** An input event in window pixels. */
	virtual void platformOnEvent (Event& event) = 0;
	/** The window gained (true) or lost the keyboard focus. */
	virtual void platformOnActivate (bool state) = 0;
};

class IPlatformFrame
{
public:
	/** Called with the chosen entry's index, or -1 when the menu was dismissed. */
	using MenuResultCallback = std::function<void (int32_t index)>;

	virtual ~IPlatformFrame () = default;
	virtual void invalidRect (const CRect& rect) = 0;
	virtual bool setSize (const CRect& newSize) = 0;
	/** Shows `menu` at `where` (window pixels); `done` is called once when it closes. */
	virtual bool popupOptionMenu (COptionMenu* menu, const CPoint& where, MenuResultCallback done) = 0;
	/** A timer on the loop this window lives on; null where timers do not depend on the window. */
	virtual std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback*) { return nullptr; }
};

} // namespace VSTGUI
