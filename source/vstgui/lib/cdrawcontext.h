// The drawing interface every view draws through. It holds the drawing state
// (colours, line, font, draw mode, clip, transform); a platform context does
// the actual drawing.
#pragma once

#include "ccolor.h"
#include "cdrawdefs.h"
#include "cfont.h"
#include "cgraphicspath.h"
#include "cgraphicstransform.h"
#include "clinestyle.h"
#include "crect.h"
#include "cstring.h"

#include <vector>

namespace VSTGUI {

class CDrawContext
{
public:
	using PointList = std::vector<CPoint>;

	enum PathDrawMode
	{
		kPathFilled,
		kPathFilledEvenOdd,
		kPathStroked
	};

	/** `surfaceRect` is the drawable area in device pixels. */
	explicit CDrawContext (const CRect& surfaceRect);
	virtual ~CDrawContext () = default;
	CDrawContext (const CDrawContext&) = delete;
	CDrawContext& operator= (const CDrawContext&) = delete;

	virtual void setDrawMode (CDrawMode mode) { state.drawMode = mode; }
	CDrawMode getDrawMode () const { return state.drawMode; }
	virtual void setFillColor (const CColor& color) { state.fillColor = color; }
	CColor getFillColor () const { return state.fillColor; }
	virtual void setFrameColor (const CColor& color) { state.frameColor = color; }
	CColor getFrameColor () const { return state.frameColor; }
	virtual void setLineWidth (CCoord width) { state.lineWidth = width; }
	CCoord getLineWidth () const { return state.lineWidth; }
	virtual void setLineStyle (const CLineStyle& style) { state.lineStyle = style; }
	const CLineStyle& getLineStyle () const { return state.lineStyle; }
	virtual void setFont (const CFontDesc* font, const CCoord& size = 0, const int32_t& style = -1);
	const SharedPointer<CFontDesc>& getFont () const { return state.font; }
	virtual void setFontColor (const CColor& color) { state.fontColor = color; }
	CColor getFontColor () const { return state.fontColor; }
	virtual void setGlobalAlpha (float alpha) { state.globalAlpha = alpha; }
	float getGlobalAlpha () const { return state.globalAlpha; }

	/** Clip rectangle in the current coordinates; drawing outside it is dropped. */
	virtual void setClipRect (const CRect& clip);
	CRect getClipRect () const;
	void resetClipRect ();

	virtual void saveGlobalState ();
	virtual void restoreGlobalState ();

	virtual void drawLine (const CPoint& start, const CPoint& end) = 0;
	virtual void drawPolygon (const PointList& polygon, const CDrawStyle drawStyle = kDrawStroked) = 0;
	virtual void drawRect (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) = 0;
	virtual void drawEllipse (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) = 0;
	/** One line of text, centred vertically in `rect`. */
	virtual void drawString (const UTF8String& string, const CRect& rect, const CHoriTxtAlign hAlign = kCenterText,
	                         bool antialias = true) = 0;
	virtual CCoord getStringWidth (const UTF8String& string) = 0;

	/** A new empty path, owned by the caller (`forget` it); null when paths are not available. */
	virtual CGraphicsPath* createGraphicsPath ();
	CGraphicsPath* createRoundRectGraphicsPath (const CRect& size, CCoord radius);
	virtual void drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode = kPathFilled,
	                               CGraphicsTransform* transformation = nullptr) = 0;

	/** Coordinates drawn from now on are mapped through `t` and then the current transform. */
	void pushTransform (const CGraphicsTransform& t);
	void popTransform ();
	const CGraphicsTransform& getCurrentTransform () const { return transforms.back (); }

	/** Scoped transform: `CDrawContext::Transform t (*context, CGraphicsTransform ().translate (x, y));` */
	class Transform
	{
	public:
		Transform (CDrawContext& context, const CGraphicsTransform& t) : context (context)
		{
			context.pushTransform (t);
		}
		~Transform () { context.popTransform (); }
		Transform (const Transform&) = delete;
		Transform& operator= (const Transform&) = delete;

	private:
		CDrawContext& context;
	};

protected:
	/** The clip rectangle in device pixels. */
	const CRect& deviceClip () const { return state.deviceClip; }
	const CRect& surface () const { return surfaceRect; }

private:
	struct State
	{
		CDrawMode drawMode {kAliasing};
		CColor fillColor {kWhiteCColor};
		CColor frameColor {kBlackCColor};
		CColor fontColor {kWhiteCColor};
		CCoord lineWidth {1};
		CLineStyle lineStyle;
		SharedPointer<CFontDesc> font;
		float globalAlpha {1.f};
		CRect deviceClip;
	};
	CRect surfaceRect;
	State state;
	std::vector<State> savedStates;
	std::vector<CGraphicsTransform> transforms;
};

} // namespace VSTGUI
