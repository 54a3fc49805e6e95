#include "runplot.h"

#include "vstgui/lib/cgraphicspath.h"
#include "vstgui/lib/platform/software/pngwriter.h"
#include "vstgui/lib/platform/software/softwaredrawcontext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumbrahost {

using namespace VSTGUI;

namespace {

constexpr double kMaxValue = 127.0;
const char* const kFontFamily = "Roboto";
constexpr CColor kPaper {255, 255, 255};
constexpr CColor kInk {40, 44, 52};
constexpr CColor kDimInk {110, 116, 128};
constexpr CColor kGrid {228, 231, 236};
constexpr int kMostTimeTicks = 12;

struct Axis
{
	double step;
	double end;
};

struct PlotFrame
{
	CRect area;
	double seconds;
};

/** A step of 1, 2 or 5 times a power of ten (or whole minutes) that gives a readable number of ticks. */
Axis timeAxis (double seconds)
{
	static const double kSteps[] = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5,  1,    2,
	                                5,     10,    20,    30,   60,   120,  300, 600, 1200, 1800, 3600};
	const double wanted = std::max (seconds, 0.001);
	double step = kSteps[std::size (kSteps) - 1];
	for (double s : kSteps)
		if (wanted / s <= kMostTimeTicks)
		{
			step = s;
			break;
		}
	return {step, std::ceil (wanted / step - 1e-9) * step};
}

class Painter
{
public:
	Painter (PixelBuffer& buffer, FontRegistry& fonts, const PlotFrame& frame) : context (buffer, fonts), frame (frame)
	{
		context.setDrawMode (kAntiAliasing | kNonIntegralMode);
	}

	double x (double seconds) const { return frame.area.left + seconds / frame.seconds * frame.area.getWidth (); }
	double y (double value) const { return frame.area.bottom - value / kMaxValue * frame.area.getHeight (); }

	void fill (const CRect& r, const CColor& colour)
	{
		context.setFillColor (colour);
		context.drawRect (r, kDrawFilled);
	}

	void line (const CPoint& from, const CPoint& to, const CColor& colour, double width)
	{
		context.setFrameColor (colour);
		context.setLineWidth (width);
		context.drawLine (from, to);
	}

	void text (const std::string& s, const CRect& r, const CColor& colour, double size, CHoriTxtAlign align,
	           bool bold = false)
	{
		useFont (size, bold);
		context.setFontColor (colour);
		context.drawString (s.c_str (), r, align);
	}

	double textWidth (const std::string& s, double size)
	{
		useFont (size, false);
		return context.getStringWidth (s.c_str ());
	}

	/** Values held until the next one: across, then up or down. */
	void staircase (const std::vector<PlotPoint>& points, const CColor& colour, double width)
	{
		if (points.empty ())
			return;
		auto path = owned (context.createGraphicsPath ());
		double held = y (points.front ().value);
		path->beginSubpath ({x (points.front ().seconds), held});
		for (const PlotPoint& p : points)
		{
			const double px = x (p.seconds);
			path->addLine ({px, held});
			held = y (p.value);
			path->addLine ({px, held});
		}
		path->addLine ({frame.area.right, held});
		context.setFrameColor (colour);
		context.setLineWidth (width);
		context.drawGraphicsPath (path, CDrawContext::kPathStroked);
	}

	void mark (const CPoint& centre, const CColor& colour)
	{
		context.setFillColor (colour);
		context.drawEllipse ({centre.x - 5, centre.y - 5, centre.x + 5, centre.y + 5}, kDrawFilled);
		context.setFillColor (kPaper);
		context.drawEllipse ({centre.x - 2, centre.y - 2, centre.x + 2, centre.y + 2}, kDrawFilled);
	}

private:
	// The context keeps a reference to its font, so each is a counted object of its own.
	void useFont (double size, bool bold)
	{
		context.setFont (makeOwned<CFontDesc> (kFontFamily, size, bold ? kBoldFace : kNormalFace));
	}

	static SharedPointer<CGraphicsPath> owned (CGraphicsPath* path)
	{
		return SharedPointer<CGraphicsPath> (path, false);
	}

	SoftwareDrawContext context;
	const PlotFrame& frame;
};

std::string secondsLabel (double seconds, double step)
{
	char text[32];
	const int decimals = step >= 1 ? 0 : (step >= 0.1 ? 1 : (step >= 0.01 ? 2 : 3));
	std::snprintf (text, sizeof text, "%.*f", decimals, seconds);
	return text;
}

void drawAxes (Painter& p, const PlotFrame& frame, const Axis& time, int target)
{
	const CRect& a = frame.area;
	for (int value : {0, 32, 64, 96, 127})
	{
		const double y = std::round (p.y (value)) + 0.5;
		p.line ({a.left, y}, {a.right, y}, kGrid, 1);
		p.line ({a.left - 5, y}, {a.left, y}, kInk, 1);
		p.text (std::to_string (value), {a.left - 48, y - 9, a.left - 9, y + 9}, kInk, 13, kRightText);
	}
	const int ticks = static_cast<int> (std::lround (time.end / time.step));
	for (int i = 0; i <= ticks; ++i)
	{
		const double seconds = i * time.step;
		const double x = std::round (p.x (seconds)) + 0.5;
		p.line ({x, a.top}, {x, a.bottom}, kGrid, 1);
		p.line ({x, a.bottom}, {x, a.bottom + 5}, kInk, 1);
		p.text (secondsLabel (seconds, time.step), {x - 40, a.bottom + 7, x + 40, a.bottom + 25}, kInk, 13,
		        kCenterText);
	}
	p.line ({a.left + 0.5, a.top}, {a.left + 0.5, a.bottom + 0.5}, kInk, 1);
	p.line ({a.left, a.bottom + 0.5}, {a.right, a.bottom + 0.5}, kInk, 1);
	p.text ("time (s)", {a.left, a.bottom + 30, a.right, a.bottom + 52}, kDimInk, 13, kCenterText);
	p.text ("CC " + std::to_string (target) + " value", {a.left - 48, a.top - 26, a.left + 200, a.top - 8}, kDimInk, 13,
	        kLeftText);
}

void drawLegend (Painter& p, const PlotFrame& frame, int target)
{
	const std::string cc = "CC " + std::to_string (target);
	const double top = 44, middle = top + 9;
	double x = frame.area.left;
	const auto entry = [&] (const std::string& label, auto&& swatch) {
		swatch (x, middle);
		x += 28;
		const double width = p.textWidth (label, 13);
		p.text (label, {x, top, x + width + 4, top + 18}, kInk, 13, kLeftText);
		x += width + 28;
	};
	entry (cc + " in, channel 1", [&] (double at, double y) {
		p.line ({at, y + 4}, {at + 10, y + 4}, plotcolours::kInput, 2);
		p.line ({at + 10, y + 4}, {at + 10, y - 4}, plotcolours::kInput, 2);
		p.line ({at + 10, y - 4}, {at + 20, y - 4}, plotcolours::kInput, 2);
	});
	entry (cc + " out, channel 1 (smoothed)", [&] (double at, double y) {
		for (int k = 0; k < 4; ++k)
		{
			p.line ({at + 5 * k, y + 5 - 3 * k}, {at + 5 * k + 5, y + 5 - 3 * k}, plotcolours::kOutput, 2);
			p.line ({at + 5 * k + 5, y + 5 - 3 * k}, {at + 5 * k + 5, y + 2 - 3 * k}, plotcolours::kOutput, 2);
		}
	});
	entry (cc + " in, channel 2 (sent at once)", [&] (double at, double y) {
		p.mark ({at + 10, y}, plotcolours::kImmediate);
	});
	entry ("note on", [&] (double at, double y) {
		p.line ({at + 10, y - 7}, {at + 10, y + 7}, plotcolours::kNoteOn, 2);
	});
}

} // namespace

const CRect kPlotArea {70, 96, 1176, 440};

PlotData::PlotData (std::string title, int targetController, double endSeconds)
: text (std::move (title)), target (targetController)
{
	const Axis time = timeAxis (endSeconds);
	axisEnd = time.end;
	step = time.step;
}

long PlotData::column (double seconds) const
{
	return static_cast<long> (std::floor (seconds / axisEnd * kPlotArea.getWidth ()));
}

void PlotData::addNoteOn (double seconds)
{
	// Many notes in one column are one tick in the picture.
	if (noteOns.empty () || column (noteOns.back ()) != column (seconds))
		noteOns.push_back (seconds);
}

void PlotData::Series::add (long column, const PlotPoint& point)
{
	if (column != current || kept.empty ())
	{
		current = column;
		columnStart = kept.size ();
		kept.push_back (point);
		count = 1;
		lowest = highest = point.value;
		return;
	}
	// The column's first point stays; after it its extent, then its latest point.
	const PlotPoint first = kept[columnStart];
	++count;
	lowest = std::min (lowest, point.value);
	highest = std::max (highest, point.value);
	kept.resize (columnStart + 1);
	if (count > 2)
	{
		kept.push_back ({first.seconds, lowest});
		kept.push_back ({first.seconds, highest});
	}
	kept.push_back (point);
}

void drawRunPlot (const PlotData& data, FontRegistry& fonts, PixelBuffer& into)
{
	into.resize (kPlotWidth, kPlotHeight);
	const PlotFrame frame {kPlotArea, data.axisSeconds ()};
	Painter p (into, fonts, frame);
	p.fill ({0, 0, kPlotWidth, kPlotHeight}, kPaper);
	p.text (data.title (), {frame.area.left, 10, kPlotWidth - 20, 34}, kInk, 16, kLeftText, true);
	drawLegend (p, frame, data.targetController ());
	drawAxes (p, frame, {data.axisStep (), data.axisSeconds ()}, data.targetController ());

	// Note-ons along the top edge, where a controller curve seldom goes.
	for (double seconds : data.noteOnTimes ())
	{
		const double x = std::round (p.x (seconds)) + 0.5;
		p.line ({x, frame.area.top}, {x, frame.area.top + 14}, plotcolours::kNoteOn, 2);
	}
	p.staircase (data.inputPoints (), plotcolours::kInput, 4);
	p.staircase (data.outputPoints (), plotcolours::kOutput, 2);
	for (const PlotPoint& point : data.immediatePoints ())
		p.mark ({p.x (point.seconds), p.y (point.value)}, plotcolours::kImmediate);
}

bool writeRunPlot (const PlotData& data, const std::string& fontsFolder, const std::string& path, std::string& error)
{
	FontRegistry fonts;
	fonts.addFontsInFolder (fontsFolder);
	PixelBuffer buffer;
	drawRunPlot (data, fonts, buffer);
	if (!writePng (buffer, path))
	{
		error = "cannot write the plot to '" + path + "'";
		return false;
	}
	return true;
}

} // namespace lumbrahost
