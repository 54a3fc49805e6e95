// A frame's window in memory: it renders into a pixel buffer and shows option
// menus inside the frame (drawn and driven like the rest of its views); a test
// or a tool may also pick an entry or dismiss the menu directly.
#pragma once

#include "../iplatformframe.h"
#include "../software/fontregistry.h"
#include "../software/pixelbuffer.h"

namespace VSTGUI {

class COptionMenu;
class COptionMenuPopup;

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
	const PixelBuffer& getBuffer () const { return buffer; }
	const CRect& getDirtyRect () const { return dirty; }

	/** The menu shown now, or null. */
	COptionMenu* getOpenMenu () const { return openMenu; }
	/** The view that shows the open menu in the frame, or null. */
	COptionMenuPopup* getOpenMenuPopup () const { return popup; }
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
	FontRegistry& fonts;
	PixelBuffer buffer;
	CRect dirty;
	COptionMenu* openMenu {nullptr};
	COptionMenuPopup* popup {nullptr};
	CPoint menuLocation;
	MenuResultCallback menuDone;
};

} // namespace VSTGUI
