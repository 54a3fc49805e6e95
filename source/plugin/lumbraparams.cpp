#include "lumbraparams.h"

namespace qen::lumbra {
namespace {

template <std::size_t N>
constexpr std::uint32_t textLength (const char16_t (&)[N])
{
	return N - 1;
}

constexpr char16_t kTargetCcTitle[] = u"Target CC";
constexpr char16_t kIntervalTitle[] = u"Interval";
constexpr char16_t kStepTitle[] = u"Step";
constexpr char16_t kMilliseconds[] = u"ms";
constexpr char16_t kNoUnits[] = u"";

} // namespace

using zek::ParamDelivery;
using zek::ParamKind;

const zek::ParamDescriptor kParamDescriptors[kParamCount] = {
    {kTargetCcId, kTargetCcTitle, textLength (kTargetCcTitle), kNoUnits, 0, ParamKind::CcNumber, 0, 127, 1, 11,
     ParamDelivery::Resetting, 0},
    {kIntervalId, kIntervalTitle, textLength (kIntervalTitle), kMilliseconds, textLength (kMilliseconds),
     ParamKind::Stepped, 0, 100, 1, 3, ParamDelivery::SampleAccurate, 0},
    {kStepId, kStepTitle, textLength (kStepTitle), kNoUnits, 0, ParamKind::Stepped, 1, 5, 1, 1,
     ParamDelivery::SampleAccurate, 0},
};

} // namespace qen::lumbra
