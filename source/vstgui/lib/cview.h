// The base of everything shown in a frame: a rectangle in its parent's
// coordinates that draws itself and may handle input events.
#pragma once

#include "cdrawcontext.h"
#include "crect.h"
#include "events.h"
#include "vstguibase.h"

namespace VSTGUI {

class CFrame;
class CViewContainer;

class CView : public CBaseObject
{
public:
	explicit CView (const CRect& size);
	~CView () noexcept override;

	/** Draws the view; the context's clip is already set to the view. */
	virtual void draw (CDrawContext* context);
	/** Draws the part of the view inside `updateRect` (parent coordinates). */
	virtual void drawRect (CDrawContext* context, const CRect& updateRect);

	/** Marks the view for redrawing and asks its frame to repaint its rectangle. */
	virtual void invalid ();
	virtual void invalidRect (const CRect& rect);
	/** true: same as `invalid`; false: the view is up to date (views call it at the end of `draw`). */
	virtual void setDirty (bool state = true);
	bool isDirty () const { return dirty; }

	const CRect& getViewSize () const { return size; }
	virtual void setViewSize (const CRect& rect, bool invalidate = true);
	CCoord getWidth () const { return size.getWidth (); }
	CCoord getHeight () const { return size.getHeight (); }

	virtual void setMouseEnabled (bool state) { mouseEnabled = state; }
	bool getMouseEnabled () const { return mouseEnabled; }
	virtual void setVisible (bool state);
	bool isVisible () const { return visible; }
	void setWantsFocus (bool state) { focusWanted = state; }
	bool wantsFocus () const { return focusWanted; }

	/** Called by the frame when the view gains or loses the keyboard focus. */
	virtual void takeFocus () {}
	virtual void looseFocus () {}

	/** Whether `where` (parent coordinates) lies on the view. */
	virtual bool hitTest (const CPoint& where) const { return size.pointInside (where); }

	virtual void onMouseDownEvent (MouseDownEvent& event);
	virtual void onMouseMoveEvent (MouseMoveEvent& event);
	virtual void onMouseUpEvent (MouseUpEvent& event);
	virtual void onMouseCancelEvent (MouseCancelEvent& event);
	virtual void onMouseEnterEvent (MouseEnterEvent& event);
	virtual void onMouseExitEvent (MouseExitEvent& event);
	virtual void onMouseWheelEvent (MouseWheelEvent& event);
	virtual void onKeyboardEvent (KeyboardEvent& event);

	/** Called by the parent container when the view joins or leaves a frame's hierarchy. */
	virtual bool attached (CView* parent);
	virtual bool removed (CView* parent);
	bool isAttached () const { return parentView != nullptr; }
	CView* getParentView () const { return parentView; }
	CFrame* getFrame () const { return parentFrame; }

	/** Converts between the parent's coordinates and the frame's (unzoomed) ones. */
	CPoint& localToFrame (CPoint& point) const;
	CPoint& frameToLocal (CPoint& point) const;

private:
	CRect size;
	CView* parentView {nullptr};
	CFrame* parentFrame {nullptr};
	bool mouseEnabled {true};
	bool visible {true};
	bool focusWanted {false};
	bool dirty {false};
};

} // namespace VSTGUI
