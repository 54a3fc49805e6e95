#include "drawnshapes.h"

namespace zek::gui::test {

using namespace VSTGUI;

std::vector<Shape> drawnShapes (const RecordingDrawContext& context)
{
	std::vector<Shape> out;
	CColor fill, frame, font;
	double width = 1;
	CLineStyle style;
	std::string family;
	double fontSize = 0;
	for (const auto& c : context.calls)
	{
		if (c.op == "setFillColor")
			fill = c.colour;
		else if (c.op == "setFrameColor")
			frame = c.colour;
		else if (c.op == "setFontColor")
			font = c.colour;
		else if (c.op == "setLineWidth")
			width = c.number;
		else if (c.op == "setLineStyle")
			style = c.lineStyle;
		else if (c.op == "setFont")
		{
			family = c.text;
			fontSize = c.number;
		}
		else if (c.op == "drawEllipse" || c.op == "drawPolygon" || c.op == "drawLine" || c.op == "drawGraphicsPath" ||
		         c.op == "drawString")
		{
			Shape s;
			s.rect = c.rect;
			s.points = c.points;
			s.lineWidth = width;
			s.lineStyle = style;
			if (c.op == "drawEllipse")
			{
				const bool filled = c.mode == kDrawFilled;
				s.kind = filled ? "fillEllipse" : "strokeEllipse";
				s.colour = filled ? fill : frame;
				s.radius = c.rect.getWidth () / 2;
			}
			else if (c.op == "drawPolygon" || c.op == "drawLine")
			{
				s.kind = c.op == "drawLine" ? "line" : "polygon";
				s.colour = frame;
			}
			else if (c.op == "drawGraphicsPath")
			{
				const bool filled = c.mode == CDrawContext::kPathFilled;
				s.kind = filled ? "fillPath" : "strokePath";
				s.colour = filled ? fill : frame;
				s.radius = c.number;
			}
			else
			{
				s.kind = "text";
				s.colour = font;
				s.text = c.text;
				s.fontFamily = family;
				s.fontSize = fontSize;
				s.alignment = c.mode;
			}
			out.push_back (s);
		}
	}
	return out;
}

std::vector<Shape> shapesOf (const std::vector<Shape>& shapes, const std::string& kind)
{
	std::vector<Shape> out;
	for (const auto& s : shapes)
		if (s.kind == kind)
			out.push_back (s);
	return out;
}

std::vector<std::string> kindsOf (const std::vector<Shape>& shapes)
{
	std::vector<std::string> out;
	for (const auto& s : shapes)
		out.push_back (s.kind);
	return out;
}

const Shape* findShape (const std::vector<Shape>& shapes, const std::function<bool (const Shape&)>& is)
{
	const Shape* found = nullptr;
	for (const auto& s : shapes)
	{
		if (!is (s))
			continue;
		if (found)
			return nullptr;
		found = &s;
	}
	return found;
}

const Shape* findText (const std::vector<Shape>& shapes, const std::string& text)
{
	return findShape (shapes, [&] (const Shape& s) { return s.kind == "text" && s.text == text; });
}

} // namespace zek::gui::test
