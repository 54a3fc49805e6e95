#include "vectorknob.h"

#include "dial.h"
#include "drawing.h"

namespace zek::gui {

using namespace VSTGUI;

namespace {

// Vertical travel that covers the whole range.
constexpr double kDragPixels = 200.0;

} // namespace

VectorKnob::VectorKnob (const CRect& size, IControlListener* listener, int32_t tag)
: VectorControlBase (size, listener, tag)
{
}

VectorKnob::~VectorKnob () noexcept = default;

void VectorKnob::setValueColour (const CColor& colour)
{
	valueColour = colour;
	invalid ();
}

void VectorKnob::setPointerColour (const CColor& colour)
{
	pointerColour = colour;
	invalid ();
}

void VectorKnob::draw (CDrawContext* context)
{
	setAntialiasMode (*context);
	drawDial (*context, getContentRect (), getValue (), {valueColour, pointerColour, isActive ()});
	drawStrips (*context);
	setDirty (false);
}

void VectorKnob::onMouseDownEvent (MouseDownEvent& event)
{
	if (!event.buttonState.isLeft ())
		return;
	takeFocus ();
	dragStartY = event.mousePosition.y;
	dragStartValue = getValue ();
	beginDrag ();
	event.consumed = true;
}

void VectorKnob::onMouseMoveEvent (MouseMoveEvent& event)
{
	if (!isDragging ())
		return;
	// From the press point, not accumulated: back at the press height is back at the start value.
	setValueAndNotify (dragStartValue + (dragStartY - event.mousePosition.y) / kDragPixels);
	event.consumed = true;
}

} // namespace zek::gui
