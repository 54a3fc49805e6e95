#include "controlbinding.h"

#include "source/framework/gui/controls/vectorcontrolbase.h"
#include "source/framework/gui/controls/vectorlabel.h"

#include "vstgui/lib/cframe.h"

namespace zek::gui {

VectorLabel* addLabel (VSTGUI::CFrame& frame, const VSTGUI::CRect& size)
{
	auto* label = new VectorLabel (size, {});
	frame.addView (label);
	return label;
}

void bindControl (VSTGUI::CControl& control, const ParamDescriptor& descriptor, double normalized)
{
	const std::int32_t steps = stepCount (descriptor);
	if (steps > 0)
		if (auto* vectorControl = dynamic_cast<VectorControlBase*> (&control))
			vectorControl->setStepCount (steps);
	control.setValue (static_cast<float> (normalized));
	control.setTag (static_cast<std::int32_t> (descriptor.id));
}

} // namespace zek::gui
