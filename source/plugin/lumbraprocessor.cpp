#include "lumbraprocessor.h"

#include "lumbraids.h"
#include "lumbraparams.h"

#include "source/framework/protocol/createinstance.h"

namespace qen::lumbra {

LumbraProcessor::LumbraProcessor () : PluginBase (kControllerUID)
{
	registry.registerDescriptors (kParamDescriptors, kParamCount);
	smoother.setTargetCc (static_cast<std::int32_t> (kParamDescriptors[0].defaultValue));
	smoother.setIntervalMs (static_cast<std::int32_t> (kParamDescriptors[1].defaultValue));
	smoother.setStepAmount (static_cast<std::int32_t> (kParamDescriptors[2].defaultValue));
}

LumbraProcessor::~LumbraProcessor () = default;

Steinberg::FUnknown* LumbraProcessor::createInstance (void* /*context*/)
{
	return zek::createInstance<LumbraProcessor, Steinberg::Vst::IAudioProcessor> ();
}

void LumbraProcessor::processEvents (zek::EventPipeline& events) noexcept
{
	smoother.processBlock (events);
}

void LumbraProcessor::onParamChanged (std::uint32_t id, double normalized, std::int32_t sampleOffset) noexcept
{
	// The ramp runs under the old settings up to and including the change's sample.
	if (sampleOffset != zek::kBeforeBlockEvents)
		smoother.advanceTo (sampleOffset, pipeline);
	switch (id)
	{
		case kTargetCcId: smoother.setTargetCc (zek::toPlain (kParamDescriptors[0], normalized)); break;
		case kIntervalId: smoother.setIntervalMs (zek::toPlain (kParamDescriptors[1], normalized)); break;
		case kStepId: smoother.setStepAmount (zek::toPlain (kParamDescriptors[2], normalized)); break;
		default: break;
	}
}

void LumbraProcessor::resetProcessing () noexcept
{
	smoother.reset ();
}

void LumbraProcessor::setSampleRate (double rate) noexcept
{
	smoother.setSampleRate (rate);
}

} // namespace qen::lumbra
