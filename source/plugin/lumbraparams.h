// The product's three parameters, shared by processor, controller and editor.
#pragma once

#include "source/framework/protocol/paramdescriptor.h"

#include <cstddef>
#include <cstdint>

namespace qen::lumbra {

enum ParamId : std::uint32_t
{
	kTargetCcId = 100,
	kIntervalId = 101,
	kStepId = 102,
};

inline constexpr std::size_t kParamCount = 3;
extern const zek::ParamDescriptor kParamDescriptors[kParamCount];

} // namespace qen::lumbra
