#include "scalemenu.h"

#include "source/framework/protocol/uiscale.h"
#include "vstgui/lib/controls/coptionmenu.h"

#include <cmath>
#include <iterator>

namespace zek::gui {

std::string formatPercent (double value)
{
	return std::to_string (std::lround (value * 100.0)) + " %";
}

void populateScaleMenu (VSTGUI::COptionMenu& menu, double uiScale, double contentScale)
{
	for (double scale : kUiScales)
		menu.addEntry (formatPercent (scale), -1,
		               scale == uiScale ? VSTGUI::CMenuItem::kChecked : VSTGUI::CMenuItem::kNoFlags);
	menu.addSeparator ();
	menu.addEntry ("Effective: " + formatPercent (contentScale * uiScale), -1, VSTGUI::CMenuItem::kDisabled);
}

double scaleOfMenuEntry (std::int32_t index)
{
	return index >= 0 && index < static_cast<std::int32_t> (std::size (kUiScales)) ? kUiScales[index] : 0.0;
}

} // namespace zek::gui
