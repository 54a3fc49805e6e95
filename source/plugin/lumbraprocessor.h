// The product's audio processor: the framework processor with the CC smoother.
#pragma once

#include "ccsmoother.h"

#include "source/framework/processor/pluginbase.h"

namespace qen::lumbra {

class LumbraProcessor : public zek::PluginBase<LumbraProcessor>
{
public:
	LumbraProcessor ();
	~LumbraProcessor () override;

	/** Factory entry: a new processor seen as IAudioProcessor, or null. */
	static Steinberg::FUnknown* createInstance (void* context);

	// Hooks called by the framework processor.
	void processEvents (zek::EventPipeline& events) noexcept;
	/** True when the value changed the setting it stands for. */
	bool onParamChanged (std::uint32_t id, double normalized, std::int32_t sampleOffset) noexcept;
	void resetProcessing () noexcept;
	void setSampleRate (double rate) noexcept;

	const CcSmoother& smootherState () const noexcept { return smoother; }

private:
	CcSmoother smoother;
};

} // namespace qen::lumbra
