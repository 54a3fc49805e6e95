// The framework tests' own parameter table: one record of each kind the
// framework treats differently (a resetting controller number and two stepped
// values, one with units), so no framework test depends on a product's table.
#pragma once

#include "source/framework/protocol/paramdescriptor.h"

#include <cstddef>
#include <cstdint>

namespace zektest {

enum TestParamId : std::uint32_t
{
	kControllerParamId = 100,
	kDurationParamId = 101,
	kAmountParamId = 102,
};

inline constexpr std::size_t kTestParamCount = 3;

inline const zek::ParamDescriptor kTestDescriptors[kTestParamCount] = {
    {kControllerParamId, u"Controller", 10, u"", 0, zek::ParamKind::CcNumber, 0, 127, 1, 11,
     zek::ParamDelivery::Resetting, 0},
    {kDurationParamId, u"Duration", 8, u"ms", 2, zek::ParamKind::Stepped, 0, 100, 1, 3,
     zek::ParamDelivery::SampleAccurate, 0},
    {kAmountParamId, u"Amount", 6, u"", 0, zek::ParamKind::Stepped, 1, 5, 1, 1, zek::ParamDelivery::SampleAccurate, 0},
};

} // namespace zektest
