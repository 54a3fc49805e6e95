// What a product layout gets to build its editor with: the new frame, the
// view as listener of every parameter control, the view's list of the
// controls its refresh tick keeps in step, and the controller.
#pragma once

#include "controlbinding.h"

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/ccontrol.h"

#include <vector>

namespace zek::gui {

template <typename T>
struct LayoutContext
{
	VSTGUI::CFrame* frame;
	VSTGUI::IControlListener* listener;
	std::vector<VSTGUI::CControl*>* controls;
	T* controller;

	/** A new label with empty text, added to the frame. */
	VectorLabel* addLabel (const VSTGUI::CRect& size) const { return gui::addLabel (*frame, size); }

	/** Ties `control` to the parameter: step count, the controller's value, tag. */
	void bind (VSTGUI::CControl* control, const ParamDescriptor& descriptor) const
	{
		bindControl (*control, descriptor, controller->getParamNormalized (descriptor.id));
	}
};

} // namespace zek::gui
