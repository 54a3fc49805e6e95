#include "drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zek::gui {

using namespace VSTGUI;

namespace {

const CLineStyle kRoundLineStyle (CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound);

// Arc segments are about two degrees long.
constexpr double kArcSegmentAngle = 0.035;

} // namespace

void setAntialiasMode (CDrawContext& context)
{
	context.setDrawMode (kAntiAliasing | kNonIntegralMode);
}

void drawText (CDrawContext& context, const std::string& text, const CRect& rect, CHoriTxtAlign alignment,
               const CFontDesc* font, const CColor& colour)
{
	if (text.empty ())
		return;
	context.setFont (font);
	context.setFontColor (colour);
	context.drawString (text, rect, alignment, true);
}

void fillRoundRect (CDrawContext& context, const CRect& rect, double radius, const CColor& colour)
{
	auto path = owned (context.createRoundRectGraphicsPath (rect, radius));
	if (!path)
		return;
	context.setFillColor (colour);
	context.drawGraphicsPath (path, CDrawContext::kPathFilled, nullptr);
}

void strokeRoundRect (CDrawContext& context, const CRect& rect, double radius, const CColor& colour, double lineWidth)
{
	auto path = owned (context.createRoundRectGraphicsPath (rect, radius));
	if (!path)
		return;
	context.setFrameColor (colour);
	context.setLineWidth (lineWidth);
	context.setLineStyle (kLineSolid);
	context.drawGraphicsPath (path, CDrawContext::kPathStroked, nullptr);
}

void fillCircle (CDrawContext& context, const CPoint& centre, double radius, const CColor& colour)
{
	context.setFillColor (colour);
	context.drawEllipse (CRect (centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius),
	                     kDrawFilled);
}

void strokeCircle (CDrawContext& context, const CPoint& centre, double radius, const CColor& colour, double lineWidth)
{
	context.setFrameColor (colour);
	context.setLineWidth (lineWidth);
	context.setLineStyle (kLineSolid);
	context.drawEllipse (CRect (centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius),
	                     kDrawStroked);
}

void strokeRoundLine (CDrawContext& context, const CPoint& start, const CPoint& end, double lineWidth,
                      const CColor& colour)
{
	context.setFrameColor (colour);
	context.setLineWidth (lineWidth);
	context.setLineStyle (kRoundLineStyle);
	context.drawLine (start, end);
	context.setLineStyle (kLineSolid);
}

int arcSegmentCount (double sweep)
{
	const double segments = std::ceil (std::fabs (sweep) / kArcSegmentAngle);
	// A NaN sweep gives the minimum rather than an undefined conversion.
	return segments > 2 ? static_cast<int> (std::min (segments, 1e6)) : 2;
}

void strokeArc (CDrawContext& context, const CPoint& centre, double radius, double startAngle, double endAngle,
                double lineWidth, const CColor& colour)
{
	const double sweep = endAngle - startAngle;
	const int n = arcSegmentCount (sweep);
	CDrawContext::PointList points;
	points.reserve (static_cast<std::size_t> (n) + 1);
	for (int k = 0; k <= n; ++k)
		points.push_back (pointOnCircle (centre, radius, startAngle + k * sweep / n));
	context.setFrameColor (colour);
	context.setLineWidth (lineWidth);
	context.setLineStyle (kRoundLineStyle);
	context.drawPolygon (points, kDrawStroked);
	context.setLineStyle (kLineSolid);
}

double dialRadius (const CRect& rect)
{
	return std::clamp (std::min (rect.getWidth (), rect.getHeight ()) * 0.5 - 7.0, 8.0, 48.0);
}

CPoint pointOnCircle (const CPoint& centre, double radius, double angle)
{
	return {centre.x + std::sin (angle) * radius, centre.y - std::cos (angle) * radius};
}

std::string formatNumber (double value, double range)
{
	char buffer[32];
	std::snprintf (buffer, sizeof buffer, std::fabs (range) >= 10.0 ? "%.0f" : "%.2f", value);
	return buffer;
}

} // namespace zek::gui
