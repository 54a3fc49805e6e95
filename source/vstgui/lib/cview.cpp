#include "cview.h"

#include "cframe.h"
#include "cviewcontainer.h"

namespace VSTGUI {

CView::CView (const CRect& size) : size (size) {}

CView::~CView () noexcept = default;

void CView::draw (CDrawContext*)
{
	setDirty (false);
}

void CView::drawRect (CDrawContext* context, const CRect&)
{
	draw (context);
}

void CView::invalid ()
{
	dirty = true;
	invalidRect (size);
}

void CView::invalidRect (const CRect& rect)
{
	if (parentView && visible)
		parentView->invalidRect (rect);
}

void CView::setDirty (bool state)
{
	if (state)
		invalid ();
	else
		dirty = false;
}

void CView::setViewSize (const CRect& rect, bool invalidate)
{
	if (rect == size)
		return;
	if (invalidate)
		invalid ();
	size = rect;
	if (invalidate)
		invalid ();
}

void CView::setVisible (bool state)
{
	if (state == visible)
		return;
	if (!state)
		invalid ();
	visible = state;
	if (state)
		invalid ();
}

void CView::onMouseDownEvent (MouseDownEvent&) {}
void CView::onMouseMoveEvent (MouseMoveEvent&) {}
void CView::onMouseUpEvent (MouseUpEvent&) {}
void CView::onMouseCancelEvent (MouseCancelEvent&) {}
void CView::onMouseEnterEvent (MouseEnterEvent&) {}
void CView::onMouseExitEvent (MouseExitEvent&) {}
void CView::onMouseWheelEvent (MouseWheelEvent&) {}
void CView::onKeyboardEvent (KeyboardEvent&) {}

bool CView::attached (CView* parent)
{
	if (parentView)
		return false;
	parentView = parent;
	parentFrame = parent->getFrame ();
	if (!parentFrame)
		parentFrame = dynamic_cast<CFrame*> (parent);
	return true;
}

bool CView::removed (CView* parent)
{
	if (parentView != parent)
		return false;
	parentView = nullptr;
	parentFrame = nullptr;
	return true;
}

CPoint& CView::localToFrame (CPoint& point) const
{
	// The frame's own rectangle is its window size; only containers inside it shift coordinates.
	for (auto* p = parentView; p && p != parentFrame; p = p->getParentView ())
		point.offset (p->getViewSize ().left, p->getViewSize ().top);
	return point;
}

CPoint& CView::frameToLocal (CPoint& point) const
{
	for (auto* p = parentView; p && p != parentFrame; p = p->getParentView ())
		point.offset (-p->getViewSize ().left, -p->getViewSize ().top);
	return point;
}

} // namespace VSTGUI
