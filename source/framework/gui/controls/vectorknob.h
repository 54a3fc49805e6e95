// The toolkit's rotary control: a dial edited by a vertical drag (200 pixels
// for the whole range, measured from the press point), the wheel and the keys.
#pragma once

#include "palette.h"
#include "vectorcontrolbase.h"

namespace zek::gui {

class VectorKnob : public VectorControlBase
{
public:
	VectorKnob (const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
	~VectorKnob () noexcept override;

	VSTGUI::CBaseObject* newCopy () const override { return nullptr; }
	void draw (VSTGUI::CDrawContext* context) override;
	void onMouseDownEvent (VSTGUI::MouseDownEvent& event) override;
	void onMouseMoveEvent (VSTGUI::MouseMoveEvent& event) override;

	void setValueColour (const VSTGUI::CColor& colour);
	void setPointerColour (const VSTGUI::CColor& colour);

private:
	VSTGUI::CColor valueColour {kAccentColour};
	VSTGUI::CColor pointerColour {kAccentColour};
	double dragStartY {0};
	double dragStartValue {0};
};

} // namespace zek::gui
