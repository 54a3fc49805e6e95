// The framework controller bound to a product controller T (which passes itself
// as T). The binding is where view creation lives, since only the product knows
// its editor type: T provides `createEditor ()`, answering a new view (the
// caller's one reference) or null.
#pragma once

#include "source/framework/controller/controllerbase.h"

namespace zek {

template <typename T>
class ControllerBaseT : public ControllerBase
{
public:
	/** The product's editor for the name "editor" exactly; null for every other name. */
	Steinberg::IPlugView* PLUGIN_API createView (Steinberg::FIDString name) SMTG_OVERRIDE
	{
		if (!isEditorViewName (name))
			return nullptr;
		return static_cast<T*> (this)->createEditor ();
	}

protected:
	ControllerBaseT () = default;
};

} // namespace zek
