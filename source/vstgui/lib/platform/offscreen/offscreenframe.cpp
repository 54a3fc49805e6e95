#include "offscreenframe.h"

#include "../../controls/coptionmenu.h"

namespace VSTGUI {

OffscreenFrame::OffscreenFrame (IPlatformFrameCallback* frame, const CRect& size, FontRegistry& fonts)
: frame (frame), surface (size, fonts)
{
}

OffscreenFrame::~OffscreenFrame ()
{
	// A menu still open when the window goes is dismissed.
	dismissMenu ();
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

bool OffscreenFrame::popupOptionMenu (COptionMenu* menu, const CPoint& where, MenuResultCallback done)
{
	// One menu at a time, as with native menus.
	if (openMenu || !menu)
		return false;
	openMenu = menu;
	menuLocation = where;
	menuDone = std::move (done);
	return true;
}

bool OffscreenFrame::chooseMenuEntry (int32_t index)
{
	if (!openMenu)
		return false;
	auto* item = openMenu->getEntry (index);
	if (!item || !item->isEnabled () || item->isSeparator () || item->isTitle ())
		return false;
	closeMenu (index);
	return true;
}

void OffscreenFrame::dismissMenu ()
{
	if (openMenu)
		closeMenu (-1);
}

void OffscreenFrame::closeMenu (int32_t index)
{
	auto done = std::move (menuDone);
	menuDone = nullptr;
	openMenu = nullptr;
	if (done)
		done (index);
}

} // namespace VSTGUI
