// The toolkit's horizontal slider: a rounded track, a fill from the left end to
// the value and a round thumb. A press on the thumb drags it by the point where
// it was taken; a press anywhere else makes the thumb jump under the mouse.
#pragma once

#include "palette.h"
#include "vectorcontrolbase.h"

namespace zek::gui {

class VectorHSlider : public VectorControlBase
{
public:
	VectorHSlider (const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
	~VectorHSlider () noexcept override;

	VSTGUI::CBaseObject* newCopy () const override { return nullptr; }
	void draw (VSTGUI::CDrawContext* context) override;
	void onMouseDownEvent (VSTGUI::MouseDownEvent& event) override;
	void onMouseMoveEvent (VSTGUI::MouseMoveEvent& event) override;

	void setValueColour (const VSTGUI::CColor& colour);
	void setThumbColour (const VSTGUI::CColor& colour);

	/** The value for a mouse x, less the offset at which the thumb was grabbed. */
	void setValueFromX (double x);

	/** Where the track lies: its ends and its centre line, and the thumb on it. */
	struct Track
	{
		double left;
		double right;
		double centreY;
		double thumbX (double value) const { return left + (right - left) * value; }
	};
	Track track () const;

private:
	VSTGUI::CColor valueColour {kAccentColour};
	VSTGUI::CColor thumbColour {kTextColour};
	double grabOffset {0};
};

} // namespace zek::gui
