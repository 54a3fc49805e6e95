// The dial the knob and the controller picker draw: a body disc with a
// 270-degree track open at the bottom, a value arc, a pointer and a hub.
#pragma once

#include "vstgui/lib/cdrawcontext.h"

namespace zek::gui {

struct DialStyle
{
	VSTGUI::CColor valueColour;
	VSTGUI::CColor pointerColour;
	/** Draws the focus ring (always in the accent colour). */
	bool focused {false};
};

/** Draws the dial centred in `rect` for a normalized `value` and answers its radius. */
double drawDial (VSTGUI::CDrawContext& context, const VSTGUI::CRect& rect, double value, const DialStyle& style);

} // namespace zek::gui
