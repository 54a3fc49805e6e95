// The product's edit controller: the framework controller with the product's
// three parameters. It shares the descriptor table with the processor, nothing else.
#pragma once

#include "source/framework/controller/controllerbaset.h"

namespace qen::lumbra {

class LumbraController : public zek::ControllerBaseT<LumbraController>
{
public:
	/** Factory entry: a new controller seen as IEditController, or null. */
	static Steinberg::FUnknown* createInstance (void* context);

	Steinberg::tresult registerParameters () override;
	/** The editor view (LumbraEditor), for the view name "editor". */
	Steinberg::IPlugView* createEditor ();
};

} // namespace qen::lumbra
