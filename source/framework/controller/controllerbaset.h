// The framework controller bound to a product controller T (which passes itself
// as T). The binding is where view creation lives, since only the product knows
// its editor type: a T with an editor has `createEditor ()`, answering a new
// view (the caller's one reference) or null; a T without one gets no view.
#pragma once

#include "source/framework/controller/controllerbase.h"

#include <type_traits>
#include <utility>

namespace zek {

template <typename T, typename = void>
struct HasEditor : std::false_type
{
};
template <typename T>
struct HasEditor<T, std::void_t<decltype (std::declval<T&> ().createEditor ())>> : std::true_type
{
};

template <typename T>
class ControllerBaseT : public ControllerBase
{
public:
	/** [UI thread] The product's editor for the name "editor" exactly; null for every other name. */
	Steinberg::IPlugView* PLUGIN_API createView (Steinberg::FIDString name) SMTG_OVERRIDE
	{
		if constexpr (HasEditor<T>::value)
			return isEditorViewName (name) ? static_cast<T*> (this)->createEditor () : nullptr;
		else
			return nullptr;
	}

protected:
	ControllerBaseT () = default;
};

} // namespace zek
