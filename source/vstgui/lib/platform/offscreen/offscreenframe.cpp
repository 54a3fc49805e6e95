#include "offscreenframe.h"

namespace VSTGUI {

OffscreenFrame::OffscreenFrame (IPlatformFrameCallback* frame, const CRect& size, FontRegistry& fonts)
: frame (frame), surface (size, fonts)
{
}

OffscreenFrame::~OffscreenFrame () = default;

void OffscreenFrame::invalidRect (const CRect& rect)
{
	surface.invalidate (rect);
}

bool OffscreenFrame::setSize (const CRect& newSize)
{
	surface.resize (newSize);
	return true;
}

bool OffscreenFrame::render ()
{
	return !surface.render (*frame).isEmpty ();
}

void OffscreenFrame::renderAll ()
{
	surface.renderAll (*frame);
}

bool OffscreenFrame::popupOptionMenu (COptionMenu* openMenu, const CPoint& where, MenuResultCallback done)
{
	return menu.open (frame, openMenu, where, std::move (done));
}

} // namespace VSTGUI
