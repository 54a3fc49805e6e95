#include "cviewcontainer.h"

#include "cframe.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CViewContainer::CViewContainer (const CRect& size) : CView (size) {}

CViewContainer::~CViewContainer () noexcept
{
	removeAll ();
}

bool CViewContainer::addView (CView* view)
{
	if (!view || isChild (view) || view->getParentView ())
		return false;
	children.push_back (view);
	if (isAttached () || dynamic_cast<CFrame*> (this))
		view->attached (this);
	view->invalid ();
	return true;
}

bool CViewContainer::removeView (CView* view, bool withForget)
{
	auto it = std::find (children.begin (), children.end (), view);
	if (it == children.end ())
		return false;
	view->invalid ();
	children.erase (it);
	auto* frame = getFrame () ? getFrame () : dynamic_cast<CFrame*> (this);
	if (frame)
		frame->onViewRemoved (view);
	if (view->isAttached ())
		view->removed (this);
	if (withForget)
		view->forget ();
	return true;
}

bool CViewContainer::removeAll (bool withForget)
{
	while (!children.empty ())
		removeView (children.back (), withForget);
	return true;
}

bool CViewContainer::isChild (const CView* view) const
{
	return std::find (children.begin (), children.end (), view) != children.end ();
}

CView* CViewContainer::getViewAt (const CPoint& where, bool mouseEnabledOnly) const
{
	for (auto it = children.rbegin (); it != children.rend (); ++it)
	{
		CView* view = *it;
		if (!view->isVisible () || !view->hitTest (where))
			continue;
		if (auto* container = dynamic_cast<CViewContainer*> (view))
		{
			CPoint inner = where;
			inner.offset (-container->getViewSize ().left, -container->getViewSize ().top);
			if (auto* hit = container->getViewAt (inner, mouseEnabledOnly))
				return hit;
		}
		if (!mouseEnabledOnly || view->getMouseEnabled ())
			return view;
	}
	return nullptr;
}

void CViewContainer::setBackgroundColor (const CColor& color)
{
	backgroundColor = color;
	invalid ();
}

void CViewContainer::drawRect (CDrawContext* context, const CRect& updateRect)
{
	// Children live in this container's coordinates.
	const CRect& own = getViewSize ();
	CRect inner = updateRect;
	inner.offset (-own.left, -own.top);
	CDrawContext::Transform t (*context, CGraphicsTransform ().translate (own.left, own.top));
	drawChildren (context, inner);
	setDirty (false);
}

void CViewContainer::drawChildren (CDrawContext* context, const CRect& updateRect)
{
	if (backgroundColor.alpha != 0)
	{
		context->setFillColor (backgroundColor);
		context->drawRect (updateRect, kDrawFilled);
	}
	for (CView* view : children)
	{
		if (!view->isVisible () || !view->getViewSize ().rectOverlap (updateRect))
			continue;
		CRect clip = view->getViewSize ();
		clip.bound (updateRect);
		context->saveGlobalState ();
		CRect previousClip = context->getClipRect ();
		clip.bound (previousClip);
		context->setClipRect (clip);
		view->drawRect (context, clip);
		context->restoreGlobalState ();
	}
}

void CViewContainer::invalidRect (const CRect& rect)
{
	CRect r = rect;
	r.offset (getViewSize ().left, getViewSize ().top);
	CView::invalidRect (r);
}

bool CViewContainer::attached (CView* parent)
{
	if (!CView::attached (parent))
		return false;
	for (CView* view : children)
		view->attached (this);
	return true;
}

bool CViewContainer::removed (CView* parent)
{
	for (CView* view : children)
		view->removed (this);
	return CView::removed (parent);
}

} // namespace VSTGUI
