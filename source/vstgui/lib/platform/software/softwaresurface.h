// The pixels behind one frame's window: a buffer and the part of it that the
// frame has asked to redraw. Every platform frame draws through it and then
// shows the buffer its own way (kept in memory, blitted to a window).
#pragma once

#include "../iplatformframe.h"
#include "fontregistry.h"
#include "pixelbuffer.h"

namespace VSTGUI {

class SoftwareSurface
{
public:
	SoftwareSurface (const CRect& size, FontRegistry& fonts);

	/** Adds `rect` (window pixels) to the part to redraw. */
	void invalidate (const CRect& rect);
	/** A new size; everything is to be redrawn. */
	void resize (const CRect& size);
	/** Draws the dirty part through `frame`; answers that part, empty when nothing was dirty. */
	CRect render (IPlatformFrameCallback& frame);
	/** Draws everything anew. */
	void renderAll (IPlatformFrameCallback& frame);

	const PixelBuffer& getBuffer () const { return buffer; }
	const CRect& getDirtyRect () const { return dirty; }
	CRect getBounds () const { return CRect (0, 0, buffer.getWidth (), buffer.getHeight ()); }

private:
	FontRegistry& fonts;
	PixelBuffer buffer;
	CRect dirty;
};

} // namespace VSTGUI
