// The interfaces through which test programs and tools open an editor in
// memory and drive it, also across the module boundary, as a host would if
// it had no window system. A host passes only its window type to the view;
// these interfaces are ours, so no host reaches them by accident.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace zek::gui {

/** Offered by a host frame (IPlugFrame) that wants the editor's frame opened
 *  in memory instead of in the window it passes to `attached`. */
class IOffscreenHostFrame : public Steinberg::FUnknown
{
public:
	static const Steinberg::FUID iid;
};
DECLARE_CLASS_IID (IOffscreenHostFrame, 0x5A454B47, 0x4F464653, 0x48464D31, 0x10A4C3E2)

/** Offered by a view while its frame is open in memory. Positions are window
 *  pixels (zoomed); every call runs on the UI thread. */
class IOffscreenEditor : public Steinberg::FUnknown
{
public:
	enum MouseKind : Steinberg::int32
	{
		kMouseDown = 0,
		kMouseMove = 1,
		kMouseUp = 2
	};
	/** The keys an editor reacts to without text. */
	enum Key : Steinberg::int32
	{
		kKeyReturn = 0,
		kKeyEnter,
		kKeyEscape,
		kKeySpace,
		kKeyTab,
		kKeyLeft,
		kKeyRight,
		kKeyUp,
		kKeyDown,
		kKeyHome,
		kKeyEnd,
		kKeyPageUp,
		kKeyPageDown
	};

	/** Moves the toolkit's clock on, firing the timers that fall due on the way. */
	virtual Steinberg::tresult PLUGIN_API advanceClock (Steinberg::uint32 milliseconds) = 0;
	/** Draws what became dirty: kResultTrue when something was drawn, kResultFalse when nothing was. */
	virtual Steinberg::tresult PLUGIN_API render () = 0;
	/** Draws the whole window anew. */
	virtual Steinberg::tresult PLUGIN_API renderAll () = 0;
	/** The window's pixels: premultiplied 0xAARRGGBB, rows top to bottom, valid until the next call. */
	virtual Steinberg::tresult PLUGIN_API getPixels (Steinberg::int32& width, Steinberg::int32& height,
	                                                 const Steinberg::uint32*& pixels) = 0;
	/** Saves the window's pixels as a PNG file; kResultFalse when it cannot be written. */
	virtual Steinberg::tresult PLUGIN_API writePng (const char* path) = 0;
	/** A mouse event with the left button held for down and up; kResultTrue when a view took it. */
	virtual Steinberg::tresult PLUGIN_API mouseEvent (Steinberg::int32 kind, double x, double y) = 0;
	/** One wheel notch per unit of `deltaY`, up for positive values. */
	virtual Steinberg::tresult PLUGIN_API mouseWheel (double x, double y, double deltaY) = 0;
	/** A press (`down` true) or release of one of the keys above; kInvalidArgument for another. */
	virtual Steinberg::tresult PLUGIN_API keyEvent (Steinberg::int32 key, Steinberg::TBool down) = 0;

	static const Steinberg::FUID iid;
};
DECLARE_CLASS_IID (IOffscreenEditor, 0x5A454B47, 0x4F464645, 0x44495431, 0x7C19B05D)

} // namespace zek::gui
