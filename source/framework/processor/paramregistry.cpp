#include "source/framework/processor/paramregistry.h"

#include "source/framework/protocol/hiddenparams.h"

namespace zek {

int ParamRegistry::indexOf (std::uint32_t id) const noexcept
{
	for (std::size_t i = 0; i < entryCount; ++i)
		if (entries[i].id == id)
			return static_cast<int> (i);
	return kNotFound;
}

bool ParamRegistry::accepts (const ParamDescriptor& d) const noexcept
{
	if (!isValidDescriptor (d))
		return false;
	if (static_cast<std::uint8_t> (d.delivery) > static_cast<std::uint8_t> (ParamDelivery::Trigger))
		return false;
	if (d.delivery == ParamDelivery::Trigger ? !acceptsTriggers : !acceptsParams)
		return false;
	if (d.delivery == ParamDelivery::Resetting && !acceptsResettingParams)
		return false;
	if (entryCount >= kMaxRegisteredParams)
		return false;
	if (isHiddenParamId (d.id))
		return false;
	return indexOf (d.id) == kNotFound;
}

bool ParamRegistry::registerDescriptors (const ParamDescriptor* table, std::size_t count) noexcept
{
	if (!table)
		return count == 0;
	for (std::size_t i = 0; i < count; ++i)
	{
		const ParamDescriptor& d = table[i];
		if (!accepts (d))
			return false;
		const double normalizedDefault = toNormalized (d, d.defaultValue);
		entries[entryCount] = {d.id, d.delivery, normalizedDefault};
		currentValues[entryCount].store (normalizedDefault, std::memory_order_relaxed);
		++entryCount;
	}
	return true;
}

} // namespace zek
