// The audio half of any pass-through: the first input bus copied to the first
// output bus, channel by channel.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <algorithm>
#include <cstring>

namespace relay {

inline void copyStereo (Steinberg::Vst::ProcessData& data) noexcept
{
	if (data.numInputs < 1 || data.numOutputs < 1 || data.numSamples < 1)
		return;
	const Steinberg::Vst::AudioBusBuffers& in = data.inputs[0];
	Steinberg::Vst::AudioBusBuffers& out = data.outputs[0];
	const Steinberg::int32 channels = std::min (in.numChannels, out.numChannels);
	for (Steinberg::int32 c = 0; c < channels; ++c)
		std::memcpy (out.channelBuffers32[c], in.channelBuffers32[c],
		             static_cast<std::size_t> (data.numSamples) * sizeof (Steinberg::Vst::Sample32));
	out.silenceFlags = in.silenceFlags;
}

} // namespace relay
