#include "offscreenframe.h"

namespace VSTGUI {

namespace {

// A plain count: no destructor runs after a host has stopped the module.
std::size_t openCount = 0;

} // namespace

OffscreenFrame::OffscreenFrame (IPlatformFrameCallback* frame, const CRect& size, FontRegistry& fonts)
: frame (frame), surface (size, fonts)
{
	++openCount;
}

OffscreenFrame::~OffscreenFrame ()
{
	--openCount;
}

std::size_t OffscreenFrame::openFrames ()
{
	return openCount;
}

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
