#include "source/framework/controller/hiddenparameters.h"

#include "source/framework/controller/hiddenparamtitles.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstunits.h"

namespace zek {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kHiddenFlags = ParameterInfo::kIsReadOnly | ParameterInfo::kIsHidden;

constexpr std::uint32_t slotOf (ParamID id) noexcept
{
	return (id - kCatchParamBase) / kMidiChannelCount;
}

constexpr std::uint8_t catchChannelOf (ParamID id) noexcept
{
	return static_cast<std::uint8_t> ((id - kCatchParamBase) % kMidiChannelCount);
}

} // namespace

void HiddenParameters::clear () noexcept
{
	groupCount = 0;
	hiddenCount = 0;
	hasThru = false;
	for (bool& slot : hasCatchSlot)
		slot = false;
}

void HiddenParameters::addGroup (ParamID firstId, int32 size, int32 productsBefore) noexcept
{
	groups[groupCount++] = {firstId, size, productsBefore};
	hiddenCount += size;
}

void HiddenParameters::addThru (int32 productsBefore) noexcept
{
	if (hasThru)
		return;
	hasThru = true;
	addGroup (kThruParamBase, static_cast<int32> (kThruParamCount), productsBefore);
	for (std::uint32_t i = 0; i < kThruParamCount; ++i)
		thruValues[i] = defaultOf (kThruParamBase + i);
}

void HiddenParameters::addCatchSlot (std::size_t slot, ParamValue defaultValue, int32 productsBefore) noexcept
{
	if (slot >= kCatchSlotCount || hasCatchSlot[slot])
		return;
	hasCatchSlot[slot] = true;
	catchDefault[slot] = defaultValue;
	const ParamID first = catchParamId (static_cast<std::uint32_t> (slot), 0);
	addGroup (first, kMidiChannelCount, productsBefore);
	for (std::uint8_t channel = 0; channel < kMidiChannelCount; ++channel)
		catchValues[catchIndex (first) + channel] = defaultValue;
}

bool HiddenParameters::contains (ParamID id) const noexcept
{
	if (isThruParamId (id))
		return hasThru;
	return isCatchParamId (id) && hasCatchSlot[slotOf (id)];
}

HiddenParameters::Place HiddenParameters::place (int32 index) const noexcept
{
	int32 hiddenBefore = 0;
	for (std::size_t g = 0; g < groupCount; ++g)
	{
		const Group& group = groups[g];
		const int32 start = group.productsBefore + hiddenBefore;
		if (index < start)
			break;
		if (index < start + group.size)
			return {true, group.firstId + static_cast<ParamID> (index - start), 0};
		hiddenBefore += group.size;
	}
	return {false, 0, index - hiddenBefore};
}

ParamValue HiddenParameters::defaultOf (ParamID id) const noexcept
{
	if (isCatchParamId (id))
		return catchDefault[slotOf (id)];
	return restingValue (decodeThruParamId (id).controller);
}

void HiddenParameters::describe (ParamID id, ParameterInfo& info) const noexcept
{
	info = {};
	info.id = id;
	if (isCatchParamId (id))
		formatCatchTitle (info.title, slotOf (id), catchChannelOf (id));
	else
	{
		const MidiRoute route = decodeThruParamId (id);
		formatThruTitle (info.title, route.controller, route.channel);
	}
	info.stepCount = 0;
	info.defaultNormalizedValue = defaultOf (id);
	info.unitId = kRootUnitId;
	info.flags = kHiddenFlags;
}

ParamValue HiddenParameters::value (ParamID id) const noexcept
{
	return isCatchParamId (id) ? catchValues[catchIndex (id)] : thruValues[thruIndex (id)];
}

void HiddenParameters::setValue (ParamID id, ParamValue normalized) noexcept
{
	// As an SDK parameter keeps it: clamped to 0..1.
	const ParamValue clamped = normalized > 1.0 ? 1.0 : (normalized < 0.0 ? 0.0 : normalized);
	if (isCatchParamId (id))
		catchValues[catchIndex (id)] = clamped;
	else
		thruValues[thruIndex (id)] = clamped;
}

void HiddenParameters::toString (ParamValue normalized, String128 string)
{
	constexpr int32 kDecimals = 4;
	if (!UString (string, str16BufferSize (String128)).printFloat (normalized, kDecimals))
		string[0] = 0;
}

bool HiddenParameters::fromString (const TChar* string, ParamValue& normalized)
{
	return UString (const_cast<TChar*> (string), strlen16 (string)).scanFloat (normalized);
}

} // namespace zek
