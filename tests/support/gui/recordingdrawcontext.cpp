#include "recordingdrawcontext.h"

namespace zek::gui::test {

using namespace VSTGUI;

std::vector<DrawCall> RecordingDrawContext::named (const std::string& op) const
{
	std::vector<DrawCall> out;
	for (const auto& c : calls)
		if (c.op == op)
			out.push_back (c);
	return out;
}

void RecordingDrawContext::setDrawMode (CDrawMode mode)
{
	CDrawContext::setDrawMode (mode);
	DrawCall c {"setDrawMode"};
	c.mode = static_cast<int> (mode ());
	calls.push_back (c);
}

void RecordingDrawContext::setFillColor (const CColor& color)
{
	CDrawContext::setFillColor (color);
	DrawCall c {"setFillColor"};
	c.colour = color;
	calls.push_back (c);
}

void RecordingDrawContext::setFrameColor (const CColor& color)
{
	CDrawContext::setFrameColor (color);
	DrawCall c {"setFrameColor"};
	c.colour = color;
	calls.push_back (c);
}

void RecordingDrawContext::setLineWidth (CCoord width)
{
	CDrawContext::setLineWidth (width);
	DrawCall c {"setLineWidth"};
	c.number = width;
	calls.push_back (c);
}

void RecordingDrawContext::setLineStyle (const CLineStyle& style)
{
	CDrawContext::setLineStyle (style);
	DrawCall c {"setLineStyle"};
	c.lineStyle = style;
	calls.push_back (c);
}

void RecordingDrawContext::setFont (const CFontDesc* font, const CCoord& size, const int32_t& style)
{
	CDrawContext::setFont (font, size, style);
	DrawCall c {"setFont"};
	if (font)
	{
		c.text = font->getName ().getString ();
		c.number = font->getSize ();
		c.fontStyle = font->getStyle ();
	}
	calls.push_back (c);
}

void RecordingDrawContext::setFontColor (const CColor& color)
{
	CDrawContext::setFontColor (color);
	DrawCall c {"setFontColor"};
	c.colour = color;
	calls.push_back (c);
}

void RecordingDrawContext::drawLine (const CPoint& start, const CPoint& end)
{
	DrawCall c {"drawLine"};
	c.points = {start, end};
	calls.push_back (c);
}

void RecordingDrawContext::drawPolygon (const PointList& polygon, const CDrawStyle drawStyle)
{
	DrawCall c {"drawPolygon"};
	c.points = polygon;
	c.mode = drawStyle;
	calls.push_back (c);
}

void RecordingDrawContext::drawRect (const CRect& rect, const CDrawStyle drawStyle)
{
	DrawCall c {"drawRect"};
	c.rect = rect;
	c.mode = drawStyle;
	calls.push_back (c);
}

void RecordingDrawContext::drawEllipse (const CRect& rect, const CDrawStyle drawStyle)
{
	DrawCall c {"drawEllipse"};
	c.rect = rect;
	c.mode = drawStyle;
	calls.push_back (c);
}

void RecordingDrawContext::drawString (const UTF8String& string, const CRect& rect, const CHoriTxtAlign hAlign, bool)
{
	DrawCall c {"drawString"};
	c.text = string.getString ();
	c.rect = rect;
	c.mode = hAlign;
	calls.push_back (c);
}

CCoord RecordingDrawContext::getStringWidth (const UTF8String&)
{
	return 0;
}

CGraphicsPath* RecordingDrawContext::createGraphicsPath ()
{
	return pathsAvailable ? CDrawContext::createGraphicsPath () : nullptr;
}

void RecordingDrawContext::drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode, CGraphicsTransform*)
{
	// The toolkit draws one rounded rectangle per path.
	DrawCall c {"drawGraphicsPath"};
	c.mode = mode;
	for (const auto& e : path->getElements ())
		if (e.type == CGraphicsPath::Element::kRoundRect)
		{
			c.rect = e.rect;
			c.number = e.radius;
		}
	calls.push_back (c);
}

} // namespace zek::gui::test
