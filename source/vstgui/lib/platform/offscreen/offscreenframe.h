// A frame's window in memory: it renders into a pixel buffer and holds an
// open option menu until a test (or a tool) picks an entry or dismisses it.
#pragma once

#include "../iplatformframe.h"
#include "../software/softwaresurface.h"

namespace VSTGUI {

class COptionMenu;

class OffscreenFrame : public IPlatformFrame
{
public:
	OffscreenFrame (IPlatformFrameCallback* frame, const CRect& size, FontRegistry& fonts);
	~OffscreenFrame () override;

	void invalidRect (const CRect& rect) override;
	bool setSize (const CRect& newSize) override;
	bool popupOptionMenu (COptionMenu* menu, const CPoint& where, MenuResultCallback done) override;

	/** Draws what became dirty since the last render; false when nothing was. */
	bool render ();
	/** Draws everything anew. */
	void renderAll ();
	const PixelBuffer& getBuffer () const { return surface.getBuffer (); }
	const CRect& getDirtyRect () const { return surface.getDirtyRect (); }

	/** The menu shown now, or null. */
	COptionMenu* getOpenMenu () const { return openMenu; }
	/** Where the open menu was shown (window pixels). */
	CPoint getOpenMenuLocation () const { return menuLocation; }
	/** Closes the open menu with the entry `index` chosen; false (menu stays
	 *  open) when there is no such entry or it cannot be chosen. */
	bool chooseMenuEntry (int32_t index);
	/** Closes the open menu without a choice. */
	void dismissMenu ();

private:
	void closeMenu (int32_t index);

	IPlatformFrameCallback* frame;
	SoftwareSurface surface;
	COptionMenu* openMenu {nullptr};
	CPoint menuLocation;
	MenuResultCallback menuDone;
};

} // namespace VSTGUI
