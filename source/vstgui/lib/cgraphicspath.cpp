#include "cgraphicspath.h"

namespace VSTGUI {

void CGraphicsPath::beginSubpath (const CPoint& start)
{
	Element e {};
	e.type = Element::kBeginSubpath;
	e.point = start;
	elements.push_back (e);
}

void CGraphicsPath::addLine (const CPoint& to)
{
	Element e {};
	e.type = Element::kLine;
	e.point = to;
	elements.push_back (e);
}

void CGraphicsPath::addBezierCurve (const CPoint& control1, const CPoint& control2, const CPoint& end)
{
	Element e {};
	e.type = Element::kBezierCurve;
	e.control1 = control1;
	e.control2 = control2;
	e.point = end;
	elements.push_back (e);
}

void CGraphicsPath::addArc (const CRect& rect, double startAngle, double endAngle, bool clockwise)
{
	Element e {};
	e.type = Element::kArc;
	e.rect = rect;
	e.startAngle = startAngle;
	e.endAngle = endAngle;
	e.clockwise = clockwise;
	elements.push_back (e);
}

void CGraphicsPath::addEllipse (const CRect& rect)
{
	Element e {};
	e.type = Element::kEllipse;
	e.rect = rect;
	elements.push_back (e);
}

void CGraphicsPath::addRect (const CRect& rect)
{
	Element e {};
	e.type = Element::kRect;
	e.rect = rect;
	elements.push_back (e);
}

void CGraphicsPath::addRoundRect (const CRect& rect, CCoord radius)
{
	Element e {};
	e.type = Element::kRoundRect;
	e.rect = rect;
	e.radius = radius;
	elements.push_back (e);
}

void CGraphicsPath::closeSubpath ()
{
	Element e {};
	e.type = Element::kCloseSubpath;
	elements.push_back (e);
}

CRect CGraphicsPath::getBoundingBox () const
{
	bool any = false;
	CRect box;
	auto add = [&] (const CRect& r) {
		if (!any)
			box = r;
		else
			box.unite (r);
		any = true;
	};
	for (const auto& e : elements)
	{
		switch (e.type)
		{
			case Element::kBeginSubpath:
			case Element::kLine: add ({e.point.x, e.point.y, e.point.x, e.point.y}); break;
			case Element::kBezierCurve:
				add ({e.point.x, e.point.y, e.point.x, e.point.y});
				add ({e.control1.x, e.control1.y, e.control1.x, e.control1.y});
				add ({e.control2.x, e.control2.y, e.control2.x, e.control2.y});
				break;
			case Element::kArc:
			case Element::kEllipse:
			case Element::kRect:
			case Element::kRoundRect: add (e.rect); break;
			case Element::kCloseSubpath: break;
		}
	}
	return box;
}

} // namespace VSTGUI
