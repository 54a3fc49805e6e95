// The two reference subjects of the benchmarks, built like any VST 3 processor:
// the copy floor moves the stereo audio and nothing else; the relay also reads
// every input event and parameter point through the host's interfaces and adds
// each to the output list, at most 1024 of them. No MIDI pass-through can do less.
#pragma once

#include "source/sdk/audioeffect.h"

namespace relay {

class CopyFloorProcessor : public Steinberg::Vst::AudioEffect
{
public:
	static Steinberg::FUnknown* createInstance (void* context);

	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
};

class RelayProcessor : public CopyFloorProcessor
{
public:
	static Steinberg::FUnknown* createInstance (void* context);

	Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
};

} // namespace relay
