// The framework processor specialised for a product T, which passes itself as T
// and supplies these plain member functions, resolved at compile time:
//
//   void processEvents (zek::EventPipeline&) noexcept;   // consume and emit one block
//   bool onParamChanged (std::uint32_t id, double normalized) noexcept;  // true when a setting changed
//   void resetProcessing () noexcept;
//   void setSampleRate (double rate) noexcept;
#pragma once

#include "source/framework/processor/audiopassthrough.h"
#include "source/framework/processor/pluginbasecommon.h"

#include "base/source/fobject.h"

namespace zek {

template <typename T>
class PluginBase : public PluginBaseCommon, public IParamDispatcher
{
public:
	using tresult = Steinberg::tresult;

	tresult PLUGIN_API setActive (Steinberg::TBool state) SMTG_OVERRIDE
	{
		if (state)
			product ().resetProcessing ();
		return Steinberg::kResultOk;
	}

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

	// IParamDispatcher: values reach the product; the registry keeps them for the state.
	void paramChanged (std::uint32_t id, double normalized, std::int32_t) noexcept override
	{
		storeValue (id, normalized);
		product ().onParamChanged (id, normalized);
	}
	void resettingParamChanged (std::uint32_t id, double normalized, std::int32_t) noexcept override
	{
		// A value that leaves the product's setting as it was (the re-dispatch after a
		// state load, or a host repeating a point) must not cut a running ramp short.
		storeValue (id, normalized);
		if (product ().onParamChanged (id, normalized))
			product ().resetProcessing ();
	}
	void triggerFired (std::uint32_t, std::int32_t) noexcept override {}
	void blockParamChanged (std::uint32_t id, double normalized) noexcept override
	{
		storeValue (id, normalized);
		product ().onParamChanged (id, normalized);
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
