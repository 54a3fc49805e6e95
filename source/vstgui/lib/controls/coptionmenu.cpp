#include "coptionmenu.h"

#include "../cframe.h"

namespace VSTGUI {

COptionMenu::COptionMenu () : COptionMenu (CRect (), nullptr, -1) {}

COptionMenu::COptionMenu (const CRect& size, IControlListener* listener, int32_t tag) : CControl (size, listener, tag)
{
	setMax (0);
}

COptionMenu::~COptionMenu () noexcept = default;

CMenuItem* COptionMenu::addEntry (const UTF8String& title, int32_t index, int32_t itemFlags)
{
	auto item = makeOwned<CMenuItem> (title, itemFlags);
	if (index < 0 || index >= getNbEntries ())
		items.push_back (item);
	else
		items.insert (items.begin () + index, item);
	setMax (static_cast<float> (items.size () - 1));
	return item;
}

CMenuItem* COptionMenu::addSeparator (int32_t index)
{
	return addEntry ("-", index, CMenuItem::kSeparator);
}

bool COptionMenu::removeEntry (int32_t index)
{
	if (index < 0 || index >= getNbEntries ())
		return false;
	items.erase (items.begin () + index);
	setMax (items.empty () ? 0.f : static_cast<float> (items.size () - 1));
	return true;
}

void COptionMenu::removeAllEntry ()
{
	items.clear ();
	setMax (0);
}

CMenuItem* COptionMenu::getEntry (int32_t index) const
{
	return index >= 0 && index < getNbEntries () ? items[static_cast<std::size_t> (index)].get () : nullptr;
}

bool COptionMenu::popup (CFrame* frame, const CPoint& frameLocation, const Callback& callback)
{
	lastResult = -1;
	if (!frame || !frame->getPlatformFrame () || items.empty ())
		return false;
	CPoint where (frameLocation.x * frame->getZoom (), frameLocation.y * frame->getZoom ());
	// Held until the platform reports the menu closed.
	remember ();
	const bool shown = frame->getPlatformFrame ()->popupOptionMenu (
	    this, where, [this, callback] (int32_t index) { closed (index, callback); });
	if (!shown)
		forget ();
	return shown;
}

void COptionMenu::closed (int32_t index, const Callback& callback)
{
	auto* item = getEntry (index);
	lastResult = item && item->isEnabled () && !item->isSeparator () ? index : -1;
	if (lastResult >= 0)
	{
		beginEdit ();
		setValue (static_cast<float> (lastResult));
		valueChanged ();
		endEdit ();
	}
	if (callback)
		callback (this);
	forget ();
}

} // namespace VSTGUI
