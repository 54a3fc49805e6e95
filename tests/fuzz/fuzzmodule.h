// The built bundle as the fuzz targets reach it: through its exported functions
// and its factory only, as a host does.
#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cstdint>
#include <vector>

namespace fuzz {

/** Loads and enters the bundle, once; every call below does so on first use. */
void enterModule ();

/** The host context handed to every instance. */
Steinberg::FUnknown* hostContext ();

/** A new processor from the factory, not initialised. */
Steinberg::IPtr<Steinberg::Vst::IComponent> newProcessor ();

/** Steps of a host's preparation that a careless one leaves out. */
enum SkippedPreparation : std::uint8_t
{
	kSkipInitialize = 0x01,
	kSkipSetup = 0x02,
	kSkipActivation = 0x04,
};

/** A processor initialised, set up for 32-bit blocks at `sampleRate` and active,
    but for the steps `skipped` names. */
Steinberg::IPtr<Steinberg::Vst::IComponent> readyProcessor (double sampleRate, Steinberg::int32 maxBlock,
                                                            std::uint8_t skipped = 0);

/** A new controller from the factory, not initialised. */
Steinberg::IPtr<Steinberg::Vst::IEditController> newController ();

/** The parameter IDs a controller lists, sorted, for lookups with std::binary_search. */
std::vector<Steinberg::Vst::ParamID> parameterIds (Steinberg::Vst::IEditController& controller);

} // namespace fuzz
