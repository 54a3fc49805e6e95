// Copies audio bus 0 from input to output and keeps the silence flags right,
// for whatever buffers the host hands over (absent arrays, fewer inputs, shared memory).
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace zek {

/** 32-bit blocks: output channels follow the input channels; the rest are zero and silent. */
void passAudioThrough (Steinberg::Vst::ProcessData& data) noexcept;

/** Blocks in a sample size the processor refuses: the outputs are silenced (64-bit samples). */
void silenceOutputs64 (Steinberg::Vst::ProcessData& data) noexcept;

} // namespace zek
