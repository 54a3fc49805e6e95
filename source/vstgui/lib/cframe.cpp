#include "cframe.h"

#include "ifocusdrawing.h"
#include "platform/inhouse_extensions.h"
#include "vstguiinit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace VSTGUI {

namespace {

bool isWithin (const CView* view, const CView* ancestor)
{
	for (; view; view = view->getParentView ())
		if (view == ancestor)
			return true;
	return false;
}

/** The smallest whole-pixel rectangle that covers `r`. */
CRect roundedOut (const CRect& r)
{
	return {std::floor (r.left), std::floor (r.top), std::ceil (r.right), std::ceil (r.bottom)};
}

} // namespace

CFrame::CFrame (const CRect& size, VSTGUIEditorInterface* editor) : CViewContainer (size), editor (editor) {}

CFrame::~CFrame () noexcept
{
	focusView = nullptr;
	removeAll ();
}

bool CFrame::open (void* parent, PlatformType platformType, IPlatformFrameConfig* config)
{
	if (platformFrame || !hasPlatformFactory ())
		return false;
	platformFrame = getPlatformFactory ().createFrame (this, getViewSize (), parent, platformType, config);
	if (!platformFrame)
		return false;
	invalid ();
	return true;
}

void CFrame::close ()
{
	// A dispatch still running holds the frame: nothing may reach the editor that closed it.
	editor = nullptr;
	setFocusView (nullptr);
	removeAll ();
	platformFrame.reset ();
	forget ();
}

bool CFrame::setZoom (double zoomFactor)
{
	if (!(zoomFactor > 0.) || !std::isfinite (zoomFactor))
		return false;
	if (zoomFactor == zoom)
		return true;
	const CRect& r = getViewSize ();
	const double width = r.getWidth () / zoom * zoomFactor;
	const double height = r.getHeight () / zoom * zoomFactor;
	zoom = zoomFactor;
	return setSize (std::round (width), std::round (height));
}

bool CFrame::setSize (CCoord width, CCoord height)
{
	CRect oldSize = getViewSize ();
	CRect newSize (oldSize.left, oldSize.top, oldSize.left + width, oldSize.top + height);
	if (editor && !editor->beforeSizeChange (newSize, oldSize))
		return false;
	setViewSize (newSize, false);
	if (platformFrame)
		platformFrame->setSize (newSize);
	invalid ();
	return true;
}

void CFrame::setFocusDrawingEnabled (bool state)
{
	focusDrawing = state;
	invalid ();
}

void CFrame::enableTooltips (bool state, uint32_t)
{
	tooltips = state;
}

void CFrame::setFocusView (CView* view)
{
	if (view == focusView)
		return;
	CView* old = focusView;
	// Set before the views are told, so a view that asks for the focus again finds it done.
	focusView = view;
	if (old)
	{
		old->looseFocus ();
		old->invalid ();
	}
	if (view)
	{
		view->takeFocus ();
		view->invalid ();
	}
}

bool CFrame::advanceNextFocusView (CView* oldFocus, bool reverse)
{
	std::vector<CView*> candidates;
	std::function<void (const CViewContainer&)> collect = [&] (const CViewContainer& container) {
		for (uint32_t i = 0; i < container.getNbViews (); ++i)
		{
			CView* v = container.getView (i);
			if (!v->isVisible ())
				continue;
			if (v->wantsFocus ())
				candidates.push_back (v);
			if (auto* c = dynamic_cast<CViewContainer*> (v))
				collect (*c);
		}
	};
	collect (*this);
	if (candidates.empty ())
		return false;
	auto it = std::find (candidates.begin (), candidates.end (), oldFocus);
	std::size_t index = 0;
	if (it != candidates.end ())
	{
		auto pos = static_cast<std::size_t> (it - candidates.begin ());
		index = reverse ? (pos + candidates.size () - 1) % candidates.size () : (pos + 1) % candidates.size ();
	}
	else if (reverse)
		index = candidates.size () - 1;
	setFocusView (candidates[index]);
	return true;
}

std::unique_ptr<IPlatformTimer> CFrame::createTimer (IPlatformTimerCallback* callback) const
{
	if (platformFrame)
		if (auto timer = platformFrame->createTimer (callback))
			return timer;
	return hasPlatformFactory () ? getPlatformFactory ().createTimer (callback) : nullptr;
}

void CFrame::invalidRect (const CRect& rect)
{
	if (!platformFrame)
		return;
	CRect device (rect.left * zoom, rect.top * zoom, rect.right * zoom, rect.bottom * zoom);
	device = roundedOut (device);
	device.bound (CRect (0, 0, getViewSize ().getWidth (), getViewSize ().getHeight ()));
	if (!device.isEmpty ())
		platformFrame->invalidRect (device);
}

void CFrame::drawRect (CDrawContext* context, const CRect& updateRect)
{
	context->saveGlobalState ();
	context->setClipRect (updateRect);
	{
		CDrawContext::Transform t (*context, CGraphicsTransform ().scale (zoom, zoom));
		CRect inner (updateRect.left / zoom, updateRect.top / zoom, updateRect.right / zoom, updateRect.bottom / zoom);
		drawChildren (context, inner);
		if (focusDrawing)
			drawFocus (context);
	}
	context->restoreGlobalState ();
	setDirty (false);
}

void CFrame::drawFocus (CDrawContext* context)
{
	auto* focusDrawingView = dynamic_cast<IFocusDrawing*> (focusView);
	if (!focusDrawingView)
		return;
	auto path = owned (context->createGraphicsPath ());
	if (!path || !focusDrawingView->getFocusPath (*path))
		return;
	context->setFrameColor (focusColor);
	context->setLineWidth (focusWidth);
	context->setLineStyle (kLineSolid);
	context->drawGraphicsPath (path, CDrawContext::kPathStroked);
}

void CFrame::platformDrawRect (CDrawContext* context, const CRect& rect)
{
	drawRect (context, rect);
}

CPoint CFrame::toFrameCoordinates (const CPoint& windowPoint) const
{
	return {windowPoint.x / zoom, windowPoint.y / zoom};
}

CView* CFrame::viewUnder (const CPoint& where) const
{
	return getViewAt (where, true);
}

template <class EventT>
void CFrame::deliver (CView* view, EventT& event, void (CView::*handler) (EventT&))
{
	// Views see positions in their parent's coordinates; the caller's event keeps its own.
	CPoint saved = event.mousePosition;
	view->frameToLocal (event.mousePosition);
	SharedPointer<CView> guard (view);
	(view->*handler) (event);
	event.mousePosition = saved;
}

void CFrame::updateHover (const CPoint& where)
{
	CView* now = viewUnder (where);
	if (now == hoverView)
		return;
	if (hoverView)
	{
		MouseExitEvent exitEvent (where);
		deliver (hoverView, exitEvent, &CView::onMouseExitEvent);
	}
	hoverView = now;
	if (hoverView)
	{
		MouseEnterEvent enterEvent (where);
		deliver (hoverView, enterEvent, &CView::onMouseEnterEvent);
	}
}

void CFrame::routeMouse (MousePositionEvent& event)
{
	const CPoint windowPoint = event.mousePosition;
	event.mousePosition = toFrameCoordinates (windowPoint);
	const CPoint where = event.mousePosition;
	switch (event.type)
	{
		case EventType::MouseDown:
		{
			auto& down = static_cast<MouseDownEvent&> (event);
			updateHover (where);
			if (CView* target = viewUnder (where))
			{
				// A press may close the view it lands on (an open menu does), and the
				// capture below still asks the view whether it stayed.
				SharedPointer<CView> keepAlive (target);
				deliver (target, down, &CView::onMouseDownEvent);
				if (down.consumed && target->isAttached ())
					mouseDownView = target;
			}
			break;
		}
		case EventType::MouseMove:
		{
			auto& move = static_cast<MouseMoveEvent&> (event);
			if (mouseDownView)
			{
				deliver (mouseDownView, move, &CView::onMouseMoveEvent);
				break;
			}
			updateHover (where);
			if (hoverView)
				deliver (hoverView, move, &CView::onMouseMoveEvent);
			break;
		}
		case EventType::MouseUp:
		{
			auto& up = static_cast<MouseUpEvent&> (event);
			CView* target = mouseDownView ? mouseDownView : viewUnder (where);
			mouseDownView = nullptr;
			if (target)
				deliver (target, up, &CView::onMouseUpEvent);
			updateHover (where);
			break;
		}
		case EventType::MouseEnter: updateHover (where); break;
		case EventType::MouseExit:
			if (hoverView)
			{
				auto& exitEvent = static_cast<MouseExitEvent&> (event);
				CView* old = hoverView;
				hoverView = nullptr;
				deliver (old, exitEvent, &CView::onMouseExitEvent);
			}
			break;
		case EventType::MouseWheel:
			if (CView* target = viewUnder (where))
				deliver (target, static_cast<MouseWheelEvent&> (event), &CView::onMouseWheelEvent);
			break;
		default: break;
	}
	event.mousePosition = windowPoint;
}

void CFrame::routeKeyboard (KeyboardEvent& event)
{
	// A key while the window lacks the keyboard comes from a host that keeps it and passes
	// keys on: the editor has the keys after all, so its focus view takes them.
	if (!focusView && inactiveFocusView)
		setFocusView (std::exchange (inactiveFocusView, nullptr));
	if (focusView)
	{
		SharedPointer<CView> guard (focusView);
		focusView->onKeyboardEvent (event);
	}
	if (!event.consumed && event.type == EventType::KeyDown && event.virt == VirtualKey::Tab)
	{
		if (advanceNextFocusView (focusView, event.modifiers.has (ModifierKey::Shift)))
			event.consumed = true;
	}
}

void CFrame::platformOnEvent (Event& event)
{
	SharedPointer<CFrame> guard (this);
	switch (event.type)
	{
		case EventType::MouseCancel:
			if (CView* target = mouseDownView)
			{
				mouseDownView = nullptr;
				SharedPointer<CView> viewGuard (target);
				target->onMouseCancelEvent (static_cast<MouseCancelEvent&> (event));
			}
			break;
		case EventType::KeyDown:
		case EventType::KeyUp: routeKeyboard (static_cast<KeyboardEvent&> (event)); break;
		case EventType::Unknown: break;
		default: routeMouse (static_cast<MousePositionEvent&> (event)); break;
	}
}

void CFrame::platformOnActivate (bool state)
{
	SharedPointer<CFrame> guard (this);
	if (state)
	{
		if (inactiveFocusView && !focusView)
			setFocusView (std::exchange (inactiveFocusView, nullptr));
		inactiveFocusView = nullptr;
		return;
	}
	// A drag goes on: the pointer, not the keyboard, holds it (the platform cancels it when the capture goes).
	if (focusView)
	{
		inactiveFocusView = focusView;
		setFocusView (nullptr);
	}
}

void CFrame::onViewRemoved (CView* view)
{
	if (isWithin (inactiveFocusView, view))
		inactiveFocusView = nullptr;
	if (isWithin (focusView, view))
		focusView = nullptr;
	if (isWithin (mouseDownView, view))
		mouseDownView = nullptr;
	if (isWithin (hoverView, view))
		hoverView = nullptr;
}

} // namespace VSTGUI
