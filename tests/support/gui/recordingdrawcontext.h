// A draw context that draws nothing and logs every call with its arguments,
// for checking drawing rules call by call.
#pragma once

#include "vstgui/lib/cdrawcontext.h"

#include <string>
#include <vector>

namespace zek::gui::test {

struct DrawCall
{
	explicit DrawCall (std::string name) : op (std::move (name)) {}

	std::string op;
	VSTGUI::CColor colour {0, 0, 0, 0}; // set*Color calls
	double number {0};                  // setLineWidth, round-rect radius
	VSTGUI::CRect rect;                 // rectangles of shapes and text
	std::vector<VSTGUI::CPoint> points; // lines and polygons
	int mode {0};                       // draw style, path draw mode, text alignment, draw mode bits
	VSTGUI::CLineStyle lineStyle;       // setLineStyle
	std::string text;                   // drawString; setFont: family
	int32_t fontStyle {0};              // setFont
};

class RecordingDrawContext : public VSTGUI::CDrawContext
{
public:
	RecordingDrawContext () : CDrawContext (VSTGUI::CRect (0, 0, 1000, 1000)) {}

	std::vector<DrawCall> calls;
	/** When false, the context cannot create paths. */
	bool pathsAvailable {true};

	/** The calls named `op`, in order. */
	std::vector<DrawCall> named (const std::string& op) const;

	void setDrawMode (VSTGUI::CDrawMode mode) override;
	void setFillColor (const VSTGUI::CColor& color) override;
	void setFrameColor (const VSTGUI::CColor& color) override;
	void setLineWidth (VSTGUI::CCoord width) override;
	void setLineStyle (const VSTGUI::CLineStyle& style) override;
	void setFont (const VSTGUI::CFontDesc* font, const VSTGUI::CCoord& size = 0, const int32_t& style = -1) override;
	void setFontColor (const VSTGUI::CColor& color) override;

	void drawLine (const VSTGUI::CPoint& start, const VSTGUI::CPoint& end) override;
	void drawPolygon (const PointList& polygon, const VSTGUI::CDrawStyle drawStyle) override;
	void drawRect (const VSTGUI::CRect& rect, const VSTGUI::CDrawStyle drawStyle) override;
	void drawEllipse (const VSTGUI::CRect& rect, const VSTGUI::CDrawStyle drawStyle) override;
	void drawString (const VSTGUI::UTF8String& string, const VSTGUI::CRect& rect, const VSTGUI::CHoriTxtAlign hAlign,
	                 bool antialias) override;
	VSTGUI::CCoord getStringWidth (const VSTGUI::UTF8String& string) override;
	VSTGUI::CGraphicsPath* createGraphicsPath () override;
	void drawGraphicsPath (VSTGUI::CGraphicsPath* path, PathDrawMode mode,
	                       VSTGUI::CGraphicsTransform* transformation) override;
};

} // namespace zek::gui::test
