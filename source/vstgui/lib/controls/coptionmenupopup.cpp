#include "coptionmenupopup.h"

#include "../cframe.h"
#include "coptionmenu.h"

#include <algorithm>

namespace VSTGUI {

namespace {

constexpr CCoord kRowHeight = 22;
constexpr CCoord kSeparatorHeight = 9;
constexpr CCoord kPadding = 4;
constexpr CCoord kCheckGutter = 22;
constexpr CCoord kRightInset = 14;
constexpr CCoord kMinimumWidth = 120;
// Until the first draw measures them, titles are estimated: an average glyph is about 0.6 em wide.
constexpr CCoord kAverageGlyphWidth = 0.6;
constexpr CCoord kDefaultFontSize = 13;

const CColor kBoxColour {40, 43, 49, 255};
const CColor kBorderColour {90, 96, 104, 255};
const CColor kTextColour {237, 238, 240, 255};
const CColor kDisabledTextColour {124, 128, 136, 255};
const CColor kHighlightColour {74, 168, 255, 255};
const CColor kHighlightTextColour {20, 22, 26, 255};

CCoord rowHeight (const CMenuItem& item)
{
	return item.isSeparator () ? kSeparatorHeight : kRowHeight;
}

} // namespace

COptionMenuPopup* COptionMenuPopup::show (CFrame* frame, COptionMenu* menu, const CPoint& where, ResultCallback done)
{
	if (!frame || !menu || menu->getNbEntries () == 0)
		return nullptr;
	const CRect& zoomed = frame->getViewSize ();
	const CRect frameRect (0, 0, zoomed.getWidth () / frame->getZoom (), zoomed.getHeight () / frame->getZoom ());
	auto* popup = new COptionMenuPopup (frameRect, menu, std::move (done));
	popup->layOut (where, frameRect);
	popup->previousFocus = frame->getFocusView ();
	frame->addView (popup);
	frame->setFocusView (popup);
	return popup;
}

COptionMenuPopup::COptionMenuPopup (const CRect& size, COptionMenu* menu, ResultCallback done)
: CView (size), menu (menu), done (std::move (done))
{
	setWantsFocus (false);
	for (int32_t i = 0; i < menu->getNbEntries (); ++i)
		if (menu->getEntry (i)->isChecked () && isChoosable (i))
			highlighted = i;
}

COptionMenuPopup::~COptionMenuPopup () noexcept = default;

void COptionMenuPopup::layOut (const CPoint& where, const CRect& frameRect)
{
	requested = where;
	const CCoord fontSize = menu->getFont () ? menu->getFont ()->getSize () : kDefaultFontSize;
	CCoord width = kMinimumWidth;
	CCoord height = 2 * kPadding;
	for (int32_t i = 0; i < menu->getNbEntries (); ++i)
	{
		const CMenuItem& item = *menu->getEntry (i);
		height += rowHeight (item);
		const auto glyphs = static_cast<CCoord> (item.getTitle ().length ());
		width = std::max (width, kCheckGutter + glyphs * fontSize * kAverageGlyphWidth + kRightInset);
	}
	width = std::min (width, frameRect.getWidth ());
	height = std::min (height, frameRect.getHeight ());
	// Kept inside the frame: a menu near the right or bottom edge opens towards the middle.
	const CCoord left = std::clamp (where.x, frameRect.left, frameRect.right - width);
	const CCoord top = std::clamp (where.y, frameRect.top, frameRect.bottom - height);
	box = CRect (left, top, left + width, top + height);
}

void COptionMenuPopup::fitToTitles (CDrawContext& context)
{
	fitted = true;
	CCoord width = kMinimumWidth;
	for (int32_t i = 0; i < menu->getNbEntries (); ++i)
		if (!menu->getEntry (i)->isSeparator ())
			width =
			    std::max (width, kCheckGutter + context.getStringWidth (menu->getEntry (i)->getTitle ()) + kRightInset);
	const CRect& frameRect = getViewSize ();
	width = std::min (width, frameRect.getWidth ());
	const CCoord left = std::clamp (requested.x, frameRect.left, frameRect.right - width);
	box = CRect (left, box.top, left + width, box.bottom);
}

CRect COptionMenuPopup::getEntryRect (int32_t index) const
{
	CCoord top = box.top + kPadding;
	for (int32_t i = 0; i < menu->getNbEntries (); ++i)
	{
		const CCoord bottom = top + rowHeight (*menu->getEntry (i));
		if (i == index)
			return CRect (box.left, top, box.right, bottom);
		top = bottom;
	}
	return {};
}

int32_t COptionMenuPopup::entryAt (const CPoint& where) const
{
	if (!box.pointInside (where))
		return -1;
	for (int32_t i = 0; i < menu->getNbEntries (); ++i)
		if (getEntryRect (i).pointInside (where))
			return i;
	return -1;
}

bool COptionMenuPopup::isChoosable (int32_t index) const
{
	const CMenuItem* item = menu->getEntry (index);
	return item && item->isEnabled () && !item->isSeparator () && !item->isTitle ();
}

void COptionMenuPopup::setHighlighted (int32_t index)
{
	const int32_t next = isChoosable (index) ? index : -1;
	if (next == highlighted)
		return;
	highlighted = next;
	invalidRect (box);
}

void COptionMenuPopup::moveHighlight (int32_t direction)
{
	const int32_t count = menu->getNbEntries ();
	int32_t index = highlighted;
	for (int32_t step = 0; step < count; ++step)
	{
		index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
		if (isChoosable (index))
		{
			setHighlighted (index);
			return;
		}
	}
}

void COptionMenuPopup::close (int32_t index)
{
	if (!done)
		return;
	// The frame may drop its reference below; the popup lives until the callback is done.
	SharedPointer<CView> self (this);
	auto callback = std::move (done);
	done = nullptr;
	if (CFrame* frame = getFrame ())
	{
		if (frame->getFocusView () == this)
			frame->setFocusView (previousFocus && previousFocus->isAttached () ? previousFocus.get () : nullptr);
		frame->removeView (this);
	}
	previousFocus = nullptr;
	callback (isChoosable (index) ? index : -1);
}

bool COptionMenuPopup::removed (CView* parent)
{
	// Taken away with its frame: the menu was dismissed.
	if (done)
	{
		auto callback = std::move (done);
		done = nullptr;
		previousFocus = nullptr;
		callback (-1);
	}
	return CView::removed (parent);
}

void COptionMenuPopup::draw (CDrawContext* context)
{
	auto defaultFont = makeOwned<CFontDesc> ("", kDefaultFontSize);
	context->setFont (menu->getFont () ? menu->getFont () : defaultFont.get ());
	if (!fitted)
		fitToTitles (*context);

	context->setDrawMode (kAntiAliasing | kNonIntegralMode);
	context->setFillColor (kBoxColour);
	context->drawRect (box, kDrawFilled);
	context->setFrameColor (kBorderColour);
	context->setLineWidth (1);
	context->setLineStyle (kLineSolid);
	CRect border = box;
	border.inset (0.5, 0.5);
	context->drawRect (border, kDrawStroked);
	for (int32_t i = 0; i < menu->getNbEntries (); ++i)
	{
		const CMenuItem& item = *menu->getEntry (i);
		const CRect row = getEntryRect (i);
		if (item.isSeparator ())
		{
			const CCoord y = row.top + row.getHeight () / 2;
			context->setFrameColor (kBorderColour);
			context->drawLine ({row.left + kPadding, y}, {row.right - kPadding, y});
			continue;
		}
		const bool lit = i == highlighted;
		if (lit)
		{
			CRect band = row;
			band.inset (2, 0);
			context->setFillColor (kHighlightColour);
			context->drawRect (band, kDrawFilled);
		}
		const CColor& ink = lit ? kHighlightTextColour : item.isEnabled () ? kTextColour : kDisabledTextColour;
		if (item.isChecked ())
		{
			const CCoord x = row.left + 7;
			const CCoord y = row.top + row.getHeight () / 2;
			context->setFrameColor (ink);
			context->setLineWidth (1.75);
			context->drawPolygon ({{x, y}, {x + 3.5, y + 3.5}, {x + 10, y - 4}}, kDrawStroked);
			context->setLineWidth (1);
		}
		context->setFontColor (ink);
		CRect text = row;
		text.left += kCheckGutter;
		text.right -= kRightInset / 2;
		context->drawString (item.getTitle (), text, kLeftText);
	}
	setDirty (false);
}

void COptionMenuPopup::onMouseDownEvent (MouseDownEvent& event)
{
	event.consumed = true;
	pressedInside = box.pointInside (event.mousePosition);
	if (!pressedInside)
		close (-1);
	else
		setHighlighted (entryAt (event.mousePosition));
}

void COptionMenuPopup::onMouseMoveEvent (MouseMoveEvent& event)
{
	event.consumed = true;
	if (box.pointInside (event.mousePosition))
		setHighlighted (entryAt (event.mousePosition));
}

void COptionMenuPopup::onMouseUpEvent (MouseUpEvent& event)
{
	event.consumed = true;
	if (!pressedInside)
		return;
	pressedInside = false;
	const int32_t index = entryAt (event.mousePosition);
	// A release on the border, a separator or a disabled line keeps the menu open.
	if (isChoosable (index))
		close (index);
}

void COptionMenuPopup::onMouseWheelEvent (MouseWheelEvent& event)
{
	// The menu is modal: nothing below it scrolls.
	event.consumed = true;
}

void COptionMenuPopup::onKeyboardEvent (KeyboardEvent& event)
{
	// Every key stops here while the menu is open.
	event.consumed = true;
	if (event.type != EventType::KeyDown)
		return;
	switch (event.virt)
	{
		case VirtualKey::Up: moveHighlight (-1); break;
		case VirtualKey::Down: moveHighlight (1); break;
		case VirtualKey::Home:
			highlighted = -1;
			moveHighlight (1);
			break;
		case VirtualKey::End:
			highlighted = -1;
			moveHighlight (-1);
			break;
		case VirtualKey::Return:
		case VirtualKey::Enter:
		case VirtualKey::Space:
			if (highlighted >= 0)
				close (highlighted);
			break;
		case VirtualKey::Escape: close (-1); break;
		default: break;
	}
}

} // namespace VSTGUI
