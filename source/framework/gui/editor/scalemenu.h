// The UI scale menu's entries: the three scales, the one in use checked, and
// a line that shows the effective scale (UI scale times the host's content
// scale) and cannot be chosen.
#pragma once

#include <cstdint>
#include <string>

namespace VSTGUI {
class COptionMenu;
}

namespace zek::gui {

/** The value as a whole percentage, halves away from zero: 1.875 gives "188 %". */
std::string formatPercent (double value);

/** Appends "100 %", "150 %", "200 %" (the one equal to `uiScale` checked), a
 *  separator and the disabled "Effective: N %" line. */
void populateScaleMenu (VSTGUI::COptionMenu& menu, double uiScale, double contentScale);

/** The UI scale an entry of that menu stands for; 0 for the other entries and a dismissed menu. */
double scaleOfMenuEntry (std::int32_t index);

} // namespace zek::gui
