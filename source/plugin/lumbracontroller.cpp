#include "lumbracontroller.h"

#include "lumbraparams.h"

#include <new>

namespace qen::lumbra {

Steinberg::FUnknown* LumbraController::createInstance (void* /*context*/)
{
	try
	{
		auto* controller = new LumbraController;
		return static_cast<Steinberg::Vst::IEditController*> (controller);
	}
	catch (...)
	{
		return nullptr;
	}
}

Steinberg::tresult LumbraController::registerParameters ()
{
	return registerDescriptors (kParamDescriptors, kParamCount);
}

} // namespace qen::lumbra
