// The drawing primitives every control draws with. They set what they need on
// the context and restore only the line style where a call changes it.
// Angles are radians clockwise from 12 o'clock.
#pragma once

#include "vstgui/lib/cdrawcontext.h"

#include <string>

namespace zek::gui {

/** Anti-aliased, fractional coordinates; every control's draw starts with it. */
void setAntialiasMode (VSTGUI::CDrawContext& context);
/** One line of text; an empty text leaves the context untouched. */
void drawText (VSTGUI::CDrawContext& context, const std::string& text, const VSTGUI::CRect& rect,
               VSTGUI::CHoriTxtAlign alignment, const VSTGUI::CFontDesc* font, const VSTGUI::CColor& colour);
void fillRoundRect (VSTGUI::CDrawContext& context, const VSTGUI::CRect& rect, double radius,
                    const VSTGUI::CColor& colour);
void strokeRoundRect (VSTGUI::CDrawContext& context, const VSTGUI::CRect& rect, double radius,
                      const VSTGUI::CColor& colour, double lineWidth);
void fillCircle (VSTGUI::CDrawContext& context, const VSTGUI::CPoint& centre, double radius,
                 const VSTGUI::CColor& colour);
void strokeCircle (VSTGUI::CDrawContext& context, const VSTGUI::CPoint& centre, double radius,
                   const VSTGUI::CColor& colour, double lineWidth);
/** A line with round caps and joins. */
void strokeRoundLine (VSTGUI::CDrawContext& context, const VSTGUI::CPoint& start, const VSTGUI::CPoint& end,
                      double lineWidth, const VSTGUI::CColor& colour);
/** An arc of about one segment per two degrees, with round caps and joins. */
void strokeArc (VSTGUI::CDrawContext& context, const VSTGUI::CPoint& centre, double radius, double startAngle,
                double endAngle, double lineWidth, const VSTGUI::CColor& colour);

/** Segments `strokeArc` uses for a sweep: at least 2. */
int arcSegmentCount (double sweep);
/** Half the rectangle's smaller side less 7, kept within 8..48. */
double dialRadius (const VSTGUI::CRect& rect);
VSTGUI::CPoint pointOnCircle (const VSTGUI::CPoint& centre, double radius, double angle);
/** Whole numbers for a range of magnitude 10 or more, else two decimals. */
std::string formatNumber (double value, double range);

} // namespace zek::gui
