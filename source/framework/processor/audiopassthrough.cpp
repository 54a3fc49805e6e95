#include "source/framework/processor/audiopassthrough.h"

#include "source/platform/inlining.h"

#include <cstring>

namespace zek {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kSilenceFlagBits = 64;

uint64 channelBit (int32 channel) noexcept
{
	return channel < kSilenceFlagBits ? uint64 {1} << channel : 0;
}

AudioBusBuffers* mainBus (AudioBusBuffers* buses, int32 count) noexcept
{
	return buses && count >= 1 ? &buses[0] : nullptr;
}

/** Any other layout: absent buffers, fewer inputs, other channel counts. */
ZEK_NEVER_INLINE void passAnyLayout (ProcessData& data, AudioBusBuffers& out, std::size_t bytes) noexcept
{
	const AudioBusBuffers* in = mainBus (data.inputs, data.numInputs);
	const int32 inChannels = in && in->channelBuffers32 && in->numChannels > 0 ? in->numChannels : 0;
	const int32 outChannels = out.numChannels > 0 ? out.numChannels : 0;

	uint64 silence = 0;
	for (int32 c = 0; c < outChannels; ++c)
	{
		Sample32* dest = out.channelBuffers32[c];
		if (!dest)
		{
			silence |= channelBit (c);
			continue;
		}
		const Sample32* src = c < inChannels ? in->channelBuffers32[c] : nullptr;
		if (src)
		{
			if (src != dest)
				std::memmove (dest, src, bytes);
			if (c < kSilenceFlagBits)
				silence |= in->silenceFlags & channelBit (c);
		}
		else
		{
			std::memset (dest, 0, bytes);
			silence |= channelBit (c);
		}
	}
	out.silenceFlags = silence;
}

} // namespace

void passAudioThrough (ProcessData& data) noexcept
{
	AudioBusBuffers* out = mainBus (data.outputs, data.numOutputs);
	if (!out || !out->channelBuffers32)
		return;
	const auto bytes = static_cast<std::size_t> (data.numSamples > 0 ? data.numSamples : 0) * sizeof (Sample32);
	// The usual case first, with little to keep: stereo in and out, every buffer there.
	const AudioBusBuffers* in = mainBus (data.inputs, data.numInputs);
	if (in && in->numChannels == 2 && out->numChannels == 2 && in->channelBuffers32)
	{
		Sample32* const* dest = out->channelBuffers32;
		Sample32* const* src = in->channelBuffers32;
		if (dest[0] && dest[1] && src[0] && src[1])
		{
			out->silenceFlags = in->silenceFlags & 0b11;
			for (int32 c = 0; c < 2; ++c)
				if (src[c] != dest[c])
					std::memmove (dest[c], src[c], bytes);
			return;
		}
	}
	passAnyLayout (data, *out, bytes);
}

void silenceOutputs64 (ProcessData& data) noexcept
{
	AudioBusBuffers* out = mainBus (data.outputs, data.numOutputs);
	if (!out || !out->channelBuffers64)
		return;
	const int32 n = data.numSamples > 0 ? data.numSamples : 0;
	uint64 silence = 0;
	for (int32 c = 0; c < out->numChannels; ++c)
	{
		if (Sample64* dest = out->channelBuffers64[c])
			std::memset (dest, 0, static_cast<std::size_t> (n) * sizeof (Sample64));
		silence |= channelBit (c);
	}
	out->silenceFlags = silence;
}

} // namespace zek
