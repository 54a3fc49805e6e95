#include "dial.h"

#include "drawing.h"
#include "palette.h"

#include <algorithm>
#include <cmath>

namespace zek::gui {

using namespace VSTGUI;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The track runs from the lower left over the top to the lower right.
constexpr double kStartAngle = -0.75 * kPi;
constexpr double kSweep = 1.5 * kPi;
constexpr double kArcWidth = 5.0;
constexpr double kPointerWidth = 4.5;
constexpr double kFocusRingGap = 4.0;
constexpr double kHubRadius = 6.0;
// Below this a value arc would be a dot hidden under the pointer's cap.
constexpr double kSmallestValueArc = 0.002;

} // namespace

double drawDial (CDrawContext& context, const CRect& rect, double value, const DialStyle& style)
{
	// A NaN draws as 0.
	const double v = value > 0.0 ? std::min (value, 1.0) : 0.0;
	const CPoint centre (rect.left + rect.getWidth () * 0.5, rect.top + rect.getHeight () * 0.5);
	const double r = dialRadius (rect);
	if (style.focused)
		strokeCircle (context, centre, r + kFocusRingGap, kAccentColour, kFocusRingWidth);
	fillCircle (context, centre, r, kDialBodyColour);
	strokeArc (context, centre, r, kStartAngle, kStartAngle + kSweep, kArcWidth, kOutlineColour);
	const double theta = kStartAngle + v * kSweep;
	if (v > kSmallestValueArc)
		strokeArc (context, centre, r, kStartAngle, theta, kArcWidth, style.valueColour);
	strokeRoundLine (context, centre, pointOnCircle (centre, r, theta), kPointerWidth, style.pointerColour);
	fillCircle (context, centre, kHubRadius, kOutlineColour);
	return r;
}

} // namespace zek::gui
