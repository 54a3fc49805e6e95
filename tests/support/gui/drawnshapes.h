// The recorded drawing calls replayed into the shapes they draw, each with the
// colour, line width and line style in effect, so a test can compare a
// control's drawing shape by shape.
#pragma once

#include "recordingdrawcontext.h"

#include <functional>
#include <string>
#include <vector>

namespace zek::gui::test {

struct Shape
{
	/** "fillEllipse", "strokeEllipse", "polygon", "line", "fillPath", "strokePath", "text". */
	std::string kind;
	VSTGUI::CColor colour; // fill colour for fills, frame colour for strokes, font colour for text
	double lineWidth {0};
	VSTGUI::CLineStyle lineStyle;
	VSTGUI::CRect rect; // ellipses, round-rect paths, text
	double radius {0};  // round-rect paths: corner radius; ellipses: half the width
	std::vector<VSTGUI::CPoint> points;
	std::string text;
	std::string fontFamily;
	double fontSize {0};
	int alignment {0};
};

std::vector<Shape> drawnShapes (const RecordingDrawContext& context);
/** The shapes of one kind, in order. */
std::vector<Shape> shapesOf (const std::vector<Shape>& shapes, const std::string& kind);
/** The kinds in drawing order, for checking what is drawn on top of what. */
std::vector<std::string> kindsOf (const std::vector<Shape>& shapes);
/** The one shape that `is` picks out, wherever it was drawn; null when none or
 *  several are, so a test names the shape by what it is, not by its place. */
const Shape* findShape (const std::vector<Shape>& shapes, const std::function<bool (const Shape&)>& is);
/** The one text shape that shows `text`. */
const Shape* findText (const std::vector<Shape>& shapes, const std::string& text);

} // namespace zek::gui::test
