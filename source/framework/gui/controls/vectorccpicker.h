// Chooses a MIDI controller number (0..127), held as the normalized value
// number / 127: an orange dial, and below it "CC n" and the controller's name.
// A vertical drag (one number per 2 pixels), the wheel and the arrow keys
// change it one number at a time.
#pragma once

#include "palette.h"
#include "vectorcontrolbase.h"

#include <functional>
#include <string>

namespace zek::gui {

class VectorCCPicker : public VectorControlBase
{
public:
	/** Names a controller number; replaces the built-in names. */
	using NameProvider = std::function<std::string (int32_t number)>;

	VectorCCPicker (const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
	~VectorCCPicker () noexcept override;

	VSTGUI::CBaseObject* newCopy () const override { return nullptr; }
	void draw (VSTGUI::CDrawContext* context) override;
	void onMouseDownEvent (VSTGUI::MouseDownEvent& event) override;
	void onMouseMoveEvent (VSTGUI::MouseMoveEvent& event) override;
	void onMouseWheelEvent (VSTGUI::MouseWheelEvent& event) override;
	void onKeyboardEvent (VSTGUI::KeyboardEvent& event) override;
	/** Two text lines below the dial, whether or not the value strip is on. */
	double valueAreaHeight () const override;

	int32_t getControllerNumber () const;
	/** The user's edit: clamped to 0..127, notified only when the number changes. */
	void changeControllerNumber (int32_t number);
	/** Sets the number without notifying anyone. */
	void setControllerNumber (int32_t number);
	std::string getControllerName (int32_t number) const;
	void setNameProvider (NameProvider provider);
	/** The dial's value arc and pointer. */
	void setAccentColour (const VSTGUI::CColor& colour);
	void setPointerColour (const VSTGUI::CColor& colour);

private:
	NameProvider nameProvider;
	VSTGUI::CColor valueColour {kPickerAccentColour};
	VSTGUI::CColor pointerColour {kPickerAccentColour};
	double dragStartY {0};
	int32_t dragStartNumber {0};
};

} // namespace zek::gui
