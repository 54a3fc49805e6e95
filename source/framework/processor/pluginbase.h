// The framework processor specialised for a product T, which passes itself as T
// and supplies these plain member functions, resolved at compile time:
//
//   [audio thread]
//   void processEvents (zek::EventPipeline&) noexcept;   // consume and emit one block
//   // sampleOffset: the change's sample in the block being read, or
//   // zek::kBeforeBlockEvents for values that apply before any event (per-block
//   // parameters, a restored state, a block without samples). True when the
//   // value changed the setting it stands for.
//   bool onParamChanged (std::uint32_t id, double normalized, std::int32_t sampleOffset) noexcept;
//   [audio thread, and the UI thread while the processor is inactive]
//   void resetProcessing () noexcept;
//   [UI thread, while the processor is inactive]
//   void setSampleRate (double rate) noexcept;
#pragma once

#include "source/framework/processor/audiopassthrough.h"
#include "source/framework/processor/pluginbasecommon.h"

#include "base/source/fobject.h"

namespace zek {

/** The offset onParamChanged gives a value that applies before any event of the block:
    the pipeline's "no change being applied". */
inline constexpr std::int32_t kBeforeBlockEvents = -1;

template <typename T>
class PluginBase : public PluginBaseCommon, public IParamDispatcher
{
public:
	using tresult = Steinberg::tresult;

	/** [UI thread] */
	tresult PLUGIN_API setActive (Steinberg::TBool state) SMTG_OVERRIDE
	{
		if (state)
			product ().resetProcessing ();
		return Steinberg::kResultOk;
	}

	/** [UI thread, inactive] */
	tresult PLUGIN_API setupProcessing (Steinberg::Vst::ProcessSetup& setup) SMTG_OVERRIDE
	{
		const tresult result = PluginBaseCommon::setupProcessing (setup);
		if (result != Steinberg::kResultOk)
			return result;
		if (setup.sampleRate != lastSampleRate)
		{
			lastSampleRate = setup.sampleRate;
			product ().setSampleRate (setup.sampleRate);
		}
		return Steinberg::kResultOk;
	}

	/** [audio thread] Never allocates, locks or makes a system call. */
	tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE
	{
		if (data.symbolicSampleSize != Steinberg::Vst::kSample32)
		{
			silenceOutputs64 (data);
			return Steinberg::kResultOk;
		}
		if (takeFlushPending ())
			redispatchAll (*this);
		if (data.numSamples < 1)
		{
			pipeline.parameterOnlyBlock (data, registry, *this);
			return Steinberg::kResultOk;
		}
		pipeline.gatherBlock (data, registry, *this);
		product ().processEvents (pipeline);
		pipeline.finishBlock (data);
		passAudioThrough (data);
		return Steinberg::kResultOk;
	}

	// IParamDispatcher [audio thread]: values reach the product; the registry keeps them for the state.
	void paramChanged (std::uint32_t id, double normalized, std::int32_t) noexcept override
	{
		storeValue (id, normalized);
		// Only a change applied while the product reads the block has a place among
		// its events; the pipeline knows which one that is.
		product ().onParamChanged (id, normalized, pipeline.currentChangeOffset ());
	}
	void resettingParamChanged (std::uint32_t id, double normalized, std::int32_t) noexcept override
	{
		// A value that leaves the product's setting as it was (the re-dispatch after a
		// state load, or a host repeating a point) must not cut a running ramp short.
		storeValue (id, normalized);
		if (product ().onParamChanged (id, normalized, pipeline.currentChangeOffset ()))
			product ().resetProcessing ();
	}
	void triggerFired (std::uint32_t, std::int32_t) noexcept override {}
	void blockParamChanged (std::uint32_t id, double normalized) noexcept override
	{
		storeValue (id, normalized);
		product ().onParamChanged (id, normalized, kBeforeBlockEvents);
	}

protected:
	explicit PluginBase (const Steinberg::FUID& controllerClassId)
	{
		registry.acceptsParams = true;
		registry.acceptsResettingParams = true;
		registry.acceptsTriggers = false;
		setControllerClass (controllerClassId);
	}

private:
	T& product () noexcept { return static_cast<T&> (*this); }

	void storeValue (std::uint32_t id, double normalized) noexcept
	{
		const int index = registry.indexOf (id);
		if (index != ParamRegistry::kNotFound)
			registry.setValue (static_cast<std::size_t> (index), normalized);
	}

	double lastSampleRate = -1.0;
};

} // namespace zek
