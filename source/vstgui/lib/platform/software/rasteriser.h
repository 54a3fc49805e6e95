// Turns outlines into pixels: polygons filled with anti-aliased coverage
// (exact horizontally, 16 sub-rows vertically), and strokes turned into
// outlines first. All coordinates are device pixels.
#pragma once

#include "../../ccolor.h"
#include "../../clinestyle.h"
#include "../../crect.h"
#include "pixelbuffer.h"

#include <vector>

namespace VSTGUI {

using Contour = std::vector<CPoint>;

enum class FillRule
{
	NonZero,
	EvenOdd
};

/** Fills the closed contours, only inside `clip` (whole pixels). */
void fillContours (PixelBuffer& target, const std::vector<Contour>& contours, FillRule rule, const CColor& color,
                   const CRect& clip, bool antialias);

/** The outline of a stroke along `points`, as contours to fill with the non-zero rule. */
std::vector<Contour> strokeOutline (const Contour& points, bool closed, double width, CLineStyle::LineCap cap,
                                    CLineStyle::LineJoin join);

/** Points on an ellipse (or an arc of it) spaced so the chords stay within a twentieth of a
 *  device pixel, when one unit of the coordinates is `deviceScale` pixels. Angles are radians
 *  clockwise from 3 o'clock (y grows downwards). */
void appendEllipseArc (Contour& out, const CPoint& centre, double rx, double ry, double startAngle, double sweep,
                       double deviceScale = 1.0);

} // namespace VSTGUI
