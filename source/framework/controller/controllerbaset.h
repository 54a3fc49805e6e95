// The framework controller bound to a product controller T (which passes itself
// as T). The binding is where view creation lives, since only the product knows
// its editor type.
#pragma once

#include "source/framework/controller/controllerbase.h"

namespace zek {

template <typename T>
class ControllerBaseT : public ControllerBase
{
public:
	/** [UI thread] The product has no editor yet: every view name is answered with none. */
	Steinberg::IPlugView* PLUGIN_API createView (Steinberg::FIDString /*name*/) SMTG_OVERRIDE
	{
		return nullptr;
	}

protected:
	ControllerBaseT () = default;
};

} // namespace zek
