#include "source/framework/processor/ccmap.h"

namespace zek {

bool CcMapExchange::stageCcMap (const CcMapRow* rows, std::size_t n) noexcept
{
	std::uint8_t expected = kIdle;
	if (!state.compare_exchange_strong (expected, kStaging, std::memory_order_acquire))
	{
		expected = kStaged;
		if (!state.compare_exchange_strong (expected, kStaging, std::memory_order_acquire))
			return false;
	}

	staged.count = 0;
	for (std::size_t i = 0; rows && i < n && staged.count < kMaxCcMapRows; ++i)
	{
		const CcMapRow& row = rows[i];
		// Only catch parameters stand for a route: a row for any other ID would turn
		// a product parameter's automation into MIDI and take it from the product.
		if (!isCatchParamId (row.paramId) || row.channel >= kMidiChannelCount || row.controller >= kControllerCount)
			continue;
		bool repeated = false;
		for (std::uint64_t k = 0; k < staged.count && !repeated; ++k)
			repeated = staged.rows[k].paramId == row.paramId;
		if (repeated)
			continue;
		staged.rows[staged.count++] = {row.paramId, row.channel, 0, row.controller};
	}

	state.store (kStaged, std::memory_order_release);
	return true;
}

void CcMapExchange::adoptStaged () noexcept
{
	std::uint8_t expected = kStaged;
	if (!state.compare_exchange_strong (expected, kAdopting, std::memory_order_acquire))
		return;
	active = staged;
	state.store (kIdle, std::memory_order_release);
}

std::optional<MidiRoute> CcMapExchange::findRoute (std::uint32_t paramId) const noexcept
{
	for (std::uint64_t i = 0; i < active.count; ++i)
		if (active.rows[i].paramId == paramId)
			return MidiRoute {active.rows[i].channel, active.rows[i].controller};
	return std::nullopt;
}

} // namespace zek
