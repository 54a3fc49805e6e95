// The non-template part of the framework's MIDI processor: buses, the event
// pipeline, the parameter registry, the processor state and the CC-map message.
#pragma once

#include "source/framework/protocol/ccmapmessage.h"
#include "source/framework/processor/eventpipeline.h"
#include "source/framework/processor/iparamdispatcher.h"
#include "source/framework/processor/paramregistry.h"

#include "source/sdk/audioeffect.h"

#include <atomic>

namespace zek {

class PluginBaseCommon : public Steinberg::Vst::AudioEffect
{
public:
	using tresult = Steinberg::tresult;

	tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	tresult PLUGIN_API setBusArrangements (Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
	                                       Steinberg::Vst::SpeakerArrangement* outputs,
	                                       Steinberg::int32 numOuts) SMTG_OVERRIDE;
	tresult PLUGIN_API setState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API getState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;

	/** Stages a received CC map for the audio thread, retrying briefly while it is busy. */
	bool stageCcMap (const CcMapRow* rows, std::size_t n) noexcept;

protected:
	PluginBaseCommon () = default;

	/** Sends every registered value through the dispatcher again, as it is now. */
	void redispatchAll (IParamDispatcher& dispatcher) noexcept;
	/** Takes the flag a state load leaves for the audio thread. */
	bool takeFlushPending () noexcept
	{
		// Most blocks find the flag clear; only then is the exchange worth its cost.
		return flushPending.load (std::memory_order_relaxed) &&
		       flushPending.exchange (false, std::memory_order_acq_rel);
	}

	EventPipeline pipeline;
	ParamRegistry registry;

private:
	tresult receiveCcMap (Steinberg::Vst::IMessage& message) noexcept;

	std::atomic<bool> flushPending {false};
};

} // namespace zek
