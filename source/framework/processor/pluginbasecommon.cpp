#include "source/framework/processor/pluginbasecommon.h"

#include "source/framework/protocol/appliedstate.h"
#include "source/framework/protocol/resultguard.h"
#include "source/framework/protocol/statestream.h"
#include "source/framework/protocol/textmessage.h"

#include "source/platform/thread_yield.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace zek {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int kStageAttempts = 16;

} // namespace

tresult PLUGIN_API PluginBaseCommon::initialize (FUnknown* context)
{
	try
	{
		// The SDK only notices a second initialize when a context was given.
		if (!audioInputs.empty ())
			return kResultFalse;
		const tresult result = AudioEffect::initialize (context);
		if (result != kResultOk)
			return result;
		addAudioInput (STR16 ("Stereo In"), SpeakerArr::kStereo);
		addAudioOutput (STR16 ("Stereo Out"), SpeakerArr::kStereo);
		addEventInput (STR16 ("MIDI In"), 16);
		addEventOutput (STR16 ("MIDI Out"), 16);
		processContextRequirements.needTempo ().needTimeSignature ().needTransportState ();
		return kResultOk;
	}
	catch (const std::bad_alloc&)
	{
		return kOutOfMemory;
	}
	catch (...)
	{
		return kInternalError;
	}
}

tresult PLUGIN_API PluginBaseCommon::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                         SpeakerArrangement* outputs, int32 numOuts)
{
	if (numIns != 1 || numOuts != 1 || !inputs || !outputs)
		return kResultFalse;
	if (inputs[0] != SpeakerArr::kStereo || outputs[0] != SpeakerArr::kStereo)
		return kResultFalse;
	return AudioEffect::setBusArrangements (inputs, numIns, outputs, numOuts);
}

tresult PLUGIN_API PluginBaseCommon::getState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	StateEntry entries[kMaxRegisteredParams];
	for (std::size_t i = 0; i < registry.count (); ++i)
		entries[i] = {registry.entry (i).id, registry.value (i)};
	return writeProcessorState (*state, entries, registry.count ()) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API PluginBaseCommon::setState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	AppliedState applied;
	readAppliedState (*state, applied);
	if (!applied.valid)
		return kResultFalse;

	bool stored = false;
	for (std::size_t i = 0; i < applied.count; ++i)
	{
		const int index = registry.indexOf (applied.entries[i].id);
		if (index == ParamRegistry::kNotFound)
			continue;
		registry.setValue (static_cast<std::size_t> (index), applied.entries[i].value);
		stored = true;
	}
	if (stored)
		flushPending.store (true, std::memory_order_release);
	return kResultOk;
}

void PluginBaseCommon::redispatchAll (IParamDispatcher& dispatcher) noexcept
{
	for (std::size_t i = 0; i < registry.count (); ++i)
	{
		const RegisteredParam& param = registry.entry (i);
		const double value = registry.value (i);
		switch (param.delivery)
		{
			case ParamDelivery::SampleAccurate: dispatcher.paramChanged (param.id, value, 0); break;
			case ParamDelivery::PerBlock: dispatcher.blockParamChanged (param.id, value); break;
			case ParamDelivery::Resetting: dispatcher.resettingParamChanged (param.id, value, 0); break;
			case ParamDelivery::Trigger: break;
		}
	}
}

bool PluginBaseCommon::stageCcMap (const CcMapRow* rows, std::size_t n) noexcept
{
	for (int attempt = 0; attempt < kStageAttempts; ++attempt)
	{
		if (pipeline.ccMap ().stageCcMap (rows, n))
			return true;
		platform::yieldThread ();
	}
	return false;
}

tresult PluginBaseCommon::receiveCcMap (IMessage& message) noexcept
{
	IAttributeList* attributes = message.getAttributes ();
	if (!attributes)
		return kResultFalse;
	const void* data = nullptr;
	uint32 size = 0;
	if (attributes->getBinary (kCcMapRowsAttribute, data, size) != kResultOk || !data)
		return kResultFalse;

	// The rows arrive as little-endian bytes; whole rows only, at most a full map.
	CcMapRow rows[kMaxCcMapRows];
	std::size_t n = size / sizeof (CcMapRow);
	if (n > kMaxCcMapRows)
		n = kMaxCcMapRows;
	const auto* bytes = static_cast<const unsigned char*> (data);
	for (std::size_t i = 0; i < n; ++i)
	{
		const unsigned char* b = bytes + i * sizeof (CcMapRow);
		rows[i].paramId = static_cast<uint32> (b[0]) | static_cast<uint32> (b[1]) << 8 |
		                  static_cast<uint32> (b[2]) << 16 | static_cast<uint32> (b[3]) << 24;
		rows[i].channel = b[4];
		rows[i].reserved = b[5];
		rows[i].controller = static_cast<std::uint16_t> (b[6] | b[7] << 8);
	}
	return stageCcMap (rows, n) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API PluginBaseCommon::notify (IMessage* message)
{
	if (message)
	{
		const FIDString id = message->getMessageID ();
		if (id && std::strcmp (id, kCcMapMessageId) == 0)
			return receiveCcMap (*message);
		if (isTextMessage (*message))
			return guardResult ([&] () -> tresult {
				std::string text;
				return readTextMessage (*message, text) ? receiveText (text.c_str ()) : kResultFalse;
			});
	}
	return AudioEffect::notify (message);
}

} // namespace zek
