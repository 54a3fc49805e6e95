#include "vectorhslider.h"

#include "drawing.h"
#include "palette.h"

#include <algorithm>
#include <cmath>

namespace zek::gui {

using namespace VSTGUI;

namespace {

constexpr double kSideMargin = 12.0;
constexpr double kTrackHalfThickness = 3.0;
constexpr double kTrackCorner = 3.0;
constexpr double kShortestFill = 6.0;
constexpr double kThumbRadius = 11.0;
constexpr double kFocusRingRadius = 14.0;
constexpr double kThumbOutlineWidth = 1.0;
// The thumb can be taken a little beyond its disc, more so vertically.
constexpr double kGrabZoneX = 13.0;
constexpr double kGrabZoneY = 15.0;

} // namespace

VectorHSlider::VectorHSlider (const CRect& size, IControlListener* listener, int32_t tag)
: VectorControlBase (size, listener, tag)
{
}

VectorHSlider::~VectorHSlider () noexcept = default;

void VectorHSlider::setValueColour (const CColor& colour)
{
	valueColour = colour;
	invalid ();
}

void VectorHSlider::setThumbColour (const CColor& colour)
{
	thumbColour = colour;
	invalid ();
}

VectorHSlider::Track VectorHSlider::track () const
{
	const CRect& view = getViewSize ();
	const CRect content = getContentRect ();
	const double left = view.left + kSideMargin;
	// At least one pixel long, however narrow the view.
	const double right = std::max (view.right - kSideMargin, view.left + kSideMargin + 1.0);
	return {left, right, content.top + content.getHeight () * 0.5};
}

void VectorHSlider::setValueFromX (double x)
{
	const Track t = track ();
	setValueAndNotify ((x - grabOffset - t.left) / (t.right - t.left));
}

void VectorHSlider::draw (CDrawContext* context)
{
	setAntialiasMode (*context);
	const Track t = track ();
	const double thumb = t.thumbX (getValue ());
	const double top = t.centreY - kTrackHalfThickness;
	const double bottom = t.centreY + kTrackHalfThickness;
	fillRoundRect (*context, CRect (t.left, top, t.right, bottom), kTrackCorner, kTrackColour);
	// Any visible fill is long enough to show its rounded ends; it ends under the thumb.
	if (thumb - t.left > 0.5)
		fillRoundRect (*context, CRect (t.left, top, std::max (t.left + kShortestFill, thumb), bottom), kTrackCorner,
		               valueColour);
	const CPoint centre (thumb, t.centreY);
	if (isActive ())
		strokeCircle (*context, centre, kFocusRingRadius, kAccentColour, kFocusRingWidth);
	fillCircle (*context, centre, kThumbRadius, thumbColour);
	strokeCircle (*context, centre, kThumbRadius, kOutlineColour, kThumbOutlineWidth);
	drawStrips (*context);
	setDirty (false);
}

void VectorHSlider::onMouseDownEvent (MouseDownEvent& event)
{
	if (!event.buttonState.isLeft ())
		return;
	takeFocus ();
	const Track t = track ();
	const double thumb = t.thumbX (getValue ());
	const CPoint& where = event.mousePosition;
	const bool grabbed = std::fabs (where.x - thumb) <= kGrabZoneX && std::fabs (where.y - t.centreY) <= kGrabZoneY;
	grabOffset = grabbed ? where.x - thumb : 0.0;
	beginDrag ();
	setValueFromX (where.x);
	event.consumed = true;
}

void VectorHSlider::onMouseMoveEvent (MouseMoveEvent& event)
{
	if (!isDragging ())
		return;
	setValueFromX (event.mousePosition.x);
	event.consumed = true;
}

} // namespace zek::gui
