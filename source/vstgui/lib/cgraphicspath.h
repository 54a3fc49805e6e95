// A vector path built from lines, curves and closed shapes. Paths are created
// by a draw context and drawn by it; the renderer flattens them itself.
#pragma once

#include "cgraphicstransform.h"
#include "crect.h"
#include "vstguibase.h"

#include <vector>

namespace VSTGUI {

class CGraphicsPath : public CBaseObject
{
public:
	struct Element
	{
		enum Type
		{
			kBeginSubpath,
			kLine,
			kBezierCurve,
			kArc,
			kEllipse,
			kRect,
			kRoundRect,
			kCloseSubpath
		};
		Type type;
		CPoint point;          // begin, line, curve end
		CPoint control1;       // curve
		CPoint control2;       // curve
		CRect rect;            // arc, ellipse, rect, round rect
		double startAngle {0}; // arc, degrees clockwise from 3 o'clock
		double endAngle {0};
		bool clockwise {true};
		CCoord radius {0}; // round rect
	};
	using ElementList = std::vector<Element>;

	void beginSubpath (const CPoint& start);
	void addLine (const CPoint& to);
	void addBezierCurve (const CPoint& control1, const CPoint& control2, const CPoint& end);
	void addArc (const CRect& rect, double startAngle, double endAngle, bool clockwise);
	void addEllipse (const CRect& rect);
	void addRect (const CRect& rect);
	void addRoundRect (const CRect& rect, CCoord radius);
	void closeSubpath ();

	const ElementList& getElements () const { return elements; }
	CRect getBoundingBox () const;

private:
	ElementList elements;
};

} // namespace VSTGUI
