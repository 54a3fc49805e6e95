// The common base of the toolkit's value controls (knob, slider, controller
// picker): optional title and value strips, a step grid for the normalized
// value, a display range with units for the value text, keyboard and wheel
// stepping, focus on click and the active (focus-ring) look. The value is
// always normalized to 0..1; what the user reads is derived from it.
#pragma once

#include "vstgui/lib/controls/ccontrol.h"

#include <functional>
#include <string>

namespace VSTGUI {
class CFontDesc;
}

namespace zek::gui {

class VectorControlBase : public VSTGUI::CControl
{
public:
	/** Makes the value text from the display value. */
	using ValueFormatter = std::function<std::string (double displayValue)>;

	VectorControlBase (const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
	~VectorControlBase () noexcept override;

	VSTGUI::CBaseObject* newCopy () const override { return nullptr; }
	void draw (VSTGUI::CDrawContext* context) override = 0;
	/** Asks the frame for the keyboard focus; a click gives it this way. */
	void takeFocus () override;
	/** Lands every value on the step grid. */
	void setValue (float newValue) override;
	/** The release and a cancel end the drag a press started; without one they are left alone. */
	void onMouseUpEvent (VSTGUI::MouseUpEvent& event) override;
	void onMouseCancelEvent (VSTGUI::MouseCancelEvent& event) override;
	/** Wheel and arrow-key stepping with the continuous increments 0.02 and 0.01. */
	void onMouseWheelEvent (VSTGUI::MouseWheelEvent& event) override;
	void onKeyboardEvent (VSTGUI::KeyboardEvent& event) override;
	/** Ends a drag the control still holds, so no edit stays open. */
	bool removed (VSTGUI::CView* parent) override;
	/** Height reserved at the bottom for the value text: 18 with the value strip, else 0. */
	virtual double valueAreaHeight () const;

	// The setters redraw; the strips are laid out afresh at every draw.
	void setTitle (const std::string& newTitle);
	void setShowTitle (bool state);
	void setShowValue (bool state);
	void setDisplayRange (double minimum, double maximum);
	/** Null is taken as no units. */
	void setUnits (const char* newUnits);
	/** 1 or more: that many equal steps, the value snapped onto them; anything else: continuous. */
	void setStepCount (int32_t count);
	/** An empty formatter brings back the number rules. */
	void setValueFormatter (ValueFormatter formatter);
	/** Draws the active look even without the keyboard focus. */
	void setHighlighted (bool state);

	const std::string& getTitle () const { return title; }
	const std::string& getUnits () const { return units; }
	int32_t getStepCount () const { return stepCount; }
	bool isHighlighted () const { return highlighted; }
	double getDisplayValue () const;
	std::string getValueText () const;
	/** The view less the strips: where the control draws its body. */
	VSTGUI::CRect getContentRect () const;
	/** Highlighted, or the focus view of the frame the control is in. */
	bool isActive () const;

	/** Snaps a normalized value onto the step grid; continuous controls pass it through. */
	float quantize (float x) const;
	/** The single entry for user edits: clamps, snaps, and notifies only a real change. */
	void setValueAndNotify (double x);
	/** Moves by `direction` steps, or by `direction` increments on a continuous control. */
	void stepBy (int32_t direction, double increment);

protected:
	/** Arrow keys step; Home, End, PageUp, PageDown only on stepped controls. */
	void handleStepKeys (VSTGUI::KeyboardEvent& event, double increment);
	/** One step or increment per wheel event, up for a positive vertical delta. */
	void handleWheelStep (VSTGUI::MouseWheelEvent& event, double increment);

	/** Starts a drag gesture (ending one that never saw its release). */
	void beginDrag ();
	/** Ends the drag gesture; false when none was in progress. */
	bool endDrag ();
	bool isDragging () const { return dragging; }

	void drawTitleStrip (VSTGUI::CDrawContext& context, const VSTGUI::CFontDesc* font) const;
	void drawValueStrip (VSTGUI::CDrawContext& context, const VSTGUI::CFontDesc* font) const;
	/** Both strips, in the strip font. */
	void drawStrips (VSTGUI::CDrawContext& context) const;

private:
	std::string title;
	ValueFormatter valueFormatter;
	double displayMin {0.0};
	double displayMax {1.0};
	bool showTitle {false};
	bool showValue {false};
	bool highlighted {false};
	bool hasDisplayRange {false};
	int32_t stepCount {0};
	std::string units;
	bool dragging {false};
};

} // namespace zek::gui
