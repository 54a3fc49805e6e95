#include "offscreenframe.h"

#include "../../cframe.h"
#include "../../controls/coptionmenu.h"
#include "../../controls/coptionmenupopup.h"
#include "../software/softwaredrawcontext.h"

#include <cmath>

namespace VSTGUI {

namespace {

int32_t pixels (CCoord length)
{
	return static_cast<int32_t> (std::max (std::lround (length), 0l));
}

} // namespace

OffscreenFrame::OffscreenFrame (IPlatformFrameCallback* frame, const CRect& size, FontRegistry& fonts)
: frame (frame), fonts (fonts), buffer (pixels (size.getWidth ()), pixels (size.getHeight ()))
{
}

OffscreenFrame::~OffscreenFrame ()
{
	// A menu still open when the window goes is dismissed.
	dismissMenu ();
}

void OffscreenFrame::invalidRect (const CRect& rect)
{
	if (dirty.isEmpty ())
		dirty = rect;
	else
		dirty.unite (rect);
	dirty.bound (CRect (0, 0, buffer.getWidth (), buffer.getHeight ()));
}

bool OffscreenFrame::setSize (const CRect& newSize)
{
	buffer.resize (pixels (newSize.getWidth ()), pixels (newSize.getHeight ()));
	dirty = CRect (0, 0, buffer.getWidth (), buffer.getHeight ());
	return true;
}

bool OffscreenFrame::render ()
{
	if (dirty.isEmpty ())
		return false;
	const CRect area = dirty;
	dirty = CRect ();
	SoftwareDrawContext context (buffer, fonts);
	frame->platformDrawRect (&context, area);
	return true;
}

void OffscreenFrame::renderAll ()
{
	dirty = CRect (0, 0, buffer.getWidth (), buffer.getHeight ());
	render ();
}

bool OffscreenFrame::popupOptionMenu (COptionMenu* menu, const CPoint& where, MenuResultCallback done)
{
	// One menu at a time, as with native menus.
	if (openMenu || !menu)
		return false;
	auto* owner = dynamic_cast<CFrame*> (frame);
	if (!owner)
		return false;
	openMenu = menu;
	menuLocation = where;
	menuDone = std::move (done);
	const double zoom = owner->getZoom ();
	popup = COptionMenuPopup::show (owner, menu, {where.x / zoom, where.y / zoom}, [this] (int32_t index) {
		popup = nullptr;
		closeMenu (index);
	});
	if (!popup)
	{
		openMenu = nullptr;
		menuDone = nullptr;
		return false;
	}
	return true;
}

bool OffscreenFrame::chooseMenuEntry (int32_t index)
{
	if (!openMenu)
		return false;
	auto* item = openMenu->getEntry (index);
	if (!item || !item->isEnabled () || item->isSeparator () || item->isTitle ())
		return false;
	popup->close (index);
	return true;
}

void OffscreenFrame::dismissMenu ()
{
	if (popup)
		popup->close (-1);
	else if (openMenu)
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
