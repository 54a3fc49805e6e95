#include "inframemenu.h"

#include "../cframe.h"
#include "../controls/coptionmenu.h"
#include "../controls/coptionmenupopup.h"

namespace VSTGUI {

InFrameMenu::~InFrameMenu ()
{
	dismiss ();
}

bool InFrameMenu::open (IPlatformFrameCallback* frame, COptionMenu* newMenu, const CPoint& where,
                        IPlatformFrame::MenuResultCallback callback)
{
	if (menu || !newMenu)
		return false;
	auto* owner = dynamic_cast<CFrame*> (frame);
	if (!owner)
		return false;
	menu = newMenu;
	location = where;
	done = std::move (callback);
	const double zoom = owner->getZoom ();
	popup = COptionMenuPopup::show (owner, menu, {where.x / zoom, where.y / zoom}, [this] (int32_t index) {
		popup = nullptr;
		closed (index);
	});
	if (!popup)
	{
		menu = nullptr;
		done = nullptr;
		return false;
	}
	return true;
}

bool InFrameMenu::choose (int32_t index)
{
	if (!popup)
		return false;
	auto* item = menu->getEntry (index);
	if (!item || !item->isEnabled () || item->isSeparator () || item->isTitle ())
		return false;
	popup->close (index);
	return true;
}

void InFrameMenu::dismiss ()
{
	if (popup)
		popup->close (-1);
}

void InFrameMenu::closed (int32_t index)
{
	auto callback = std::move (done);
	done = nullptr;
	menu = nullptr;
	if (callback)
		callback (index);
}

} // namespace VSTGUI
