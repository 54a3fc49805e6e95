#include "relayprocessor.h"

#include "stereocopy.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <new>

namespace relay {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kMaxOutputEvents = 1024;

} // namespace

FUnknown* CopyFloorProcessor::createInstance (void*)
{
	auto* processor = new (std::nothrow) CopyFloorProcessor;
	return processor ? static_cast<IAudioProcessor*> (processor) : nullptr;
}

tresult PLUGIN_API CopyFloorProcessor::initialize (FUnknown* context)
{
	const tresult result = AudioEffect::initialize (context);
	if (result != kResultOk)
		return result;
	addAudioInput (STR16 ("Stereo In"), SpeakerArr::kStereo);
	addAudioOutput (STR16 ("Stereo Out"), SpeakerArr::kStereo);
	addEventInput (STR16 ("MIDI In"), 16);
	addEventOutput (STR16 ("MIDI Out"), 16);
	return kResultOk;
}

tresult PLUGIN_API CopyFloorProcessor::process (ProcessData& data)
{
	copyStereo (data);
	return kResultOk;
}

FUnknown* RelayProcessor::createInstance (void*)
{
	auto* processor = new (std::nothrow) RelayProcessor;
	return processor ? static_cast<IAudioProcessor*> (processor) : nullptr;
}

tresult PLUGIN_API RelayProcessor::process (ProcessData& data)
{
	int32 written = 0;
	if (data.inputEvents)
	{
		const int32 count = data.inputEvents->getEventCount ();
		for (int32 i = 0; i < count; ++i)
		{
			Event e;
			if (data.inputEvents->getEvent (i, e) != kResultOk)
				continue;
			if (data.outputEvents && written < kMaxOutputEvents)
			{
				data.outputEvents->addEvent (e);
				++written;
			}
		}
	}
	if (data.inputParameterChanges)
	{
		const int32 queues = data.inputParameterChanges->getParameterCount ();
		for (int32 q = 0; q < queues; ++q)
		{
			IParamValueQueue* queue = data.inputParameterChanges->getParameterData (q);
			if (!queue)
				continue;
			const int32 points = queue->getPointCount ();
			for (int32 p = 0; p < points; ++p)
			{
				int32 offset = 0;
				ParamValue value = 0;
				if (queue->getPoint (p, offset, value) != kResultOk)
					continue;
				if (!data.outputEvents || written >= kMaxOutputEvents)
					continue;
				Event e {};
				e.sampleOffset = offset;
				e.type = Event::kLegacyMIDICCOutEvent;
				e.midiCCOut.value = static_cast<int8> (value * 127.0);
				data.outputEvents->addEvent (e);
				++written;
			}
		}
	}
	copyStereo (data);
	return kResultOk;
}

} // namespace relay
