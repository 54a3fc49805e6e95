// The toolkit's colours and focus ring stroke, shared by every control.
#pragma once

#include "vstgui/lib/ccolor.h"

namespace zek::gui {

inline constexpr VSTGUI::CColor kTextColour {237, 238, 240, 255};
inline constexpr VSTGUI::CColor kDimTextColour {164, 168, 176, 255};
inline constexpr VSTGUI::CColor kAccentColour {74, 168, 255, 255};
inline constexpr VSTGUI::CColor kOutlineColour {90, 96, 104, 255};
inline constexpr VSTGUI::CColor kDialBodyColour {46, 49, 56, 255};
inline constexpr VSTGUI::CColor kTrackColour {58, 62, 70, 255};
inline constexpr VSTGUI::CColor kPickerAccentColour {255, 179, 71, 255};

/** The keyboard focus is drawn in kAccentColour with this stroke on every control. */
inline constexpr double kFocusRingWidth = 1.5;

} // namespace zek::gui
