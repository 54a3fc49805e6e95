// Colours only the buttons use.
#pragma once

#include "vstgui/lib/ccolor.h"

#include <cstdint>

namespace zek::gui {

inline constexpr VSTGUI::CColor kSecondaryFaceColour {54, 58, 67, 255};
inline constexpr VSTGUI::CColor kSecondaryFaceHoverColour {63, 67, 80, 255};
inline constexpr VSTGUI::CColor kSecondaryFacePressedColour {38, 41, 48, 255};
inline constexpr VSTGUI::CColor kOutlineHoverColour {138, 144, 152, 255};
inline constexpr VSTGUI::CColor kPrimaryFaceHoverColour {111, 221, 163, 255};
inline constexpr VSTGUI::CColor kPrimaryFacePressedColour {62, 184, 119, 255};
inline constexpr VSTGUI::CColor kCaptionOnPrimaryColour {15, 26, 20, 255};

/** The grey face of a button in a visual state (2 hover, 3 pressed, else normal). */
constexpr VSTGUI::CColor secondaryFaceColour (int32_t state)
{
	return state == 2 ? kSecondaryFaceHoverColour : state == 3 ? kSecondaryFacePressedColour : kSecondaryFaceColour;
}

} // namespace zek::gui
