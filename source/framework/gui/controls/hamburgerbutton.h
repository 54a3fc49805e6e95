// The three-bar menu button every editor shows at its top right.
#pragma once

#include "vectoractionbutton.h"

namespace zek::gui {

class HamburgerButton : public VectorActionButton
{
public:
	HamburgerButton (const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);
	~HamburgerButton () noexcept override;

	VSTGUI::CBaseObject* newCopy () const override { return nullptr; }
	void draw (VSTGUI::CDrawContext* context) override;
};

} // namespace zek::gui
