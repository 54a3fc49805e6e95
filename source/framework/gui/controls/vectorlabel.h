// A passive line of text in the UI font: no value, no listener, no mouse.
#pragma once

#include "vstgui/lib/cview.h"

#include <string>

namespace zek::gui {

class VectorLabel : public VSTGUI::CView
{
public:
	VectorLabel (const VSTGUI::CRect& size, std::string text);
	~VectorLabel () noexcept override;

	VSTGUI::CBaseObject* newCopy () const override { return nullptr; }
	void draw (VSTGUI::CDrawContext* context) override;

	/** Redraws only when the text changes. */
	void setText (const std::string& newText);
	/** 0: text colour; anything else: dim text colour. Always redraws. */
	void setTone (int32_t newTone);
	/** 0: left, 1: centre, anything else: right. Always redraws. */
	void setAlignment (int32_t newAlignment);
	/** Always redraws. */
	void setFontSize (float newSize);
	/** Redraws only when the weight changes. */
	void setBold (bool state);

	const std::string& getText () const { return text; }
	int32_t getTone () const { return tone; }
	int32_t getAlignment () const { return alignment; }
	float getFontSize () const { return fontSize; }
	bool isBold () const { return bold; }

private:
	std::string text;
	int32_t tone {0};
	int32_t alignment {0};
	float fontSize {13.f};
	bool bold {false};
};

} // namespace zek::gui
