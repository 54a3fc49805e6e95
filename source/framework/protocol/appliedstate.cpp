#include "source/framework/protocol/appliedstate.h"

#include "source/framework/protocol/hiddenparams.h"

namespace zek {

void readAppliedState (Steinberg::IBStream& stream, AppliedState& state) noexcept
{
	const StateReadResult read = readProcessorState (stream, state.entries, kMaxStateEntries);
	state.valid = read.valid;
	state.count = 0;
	if (!read.valid)
		return;
	for (std::size_t i = 0; i < read.kept; ++i)
	{
		const StateEntry& entry = state.entries[i];
		if (isHiddenParamId (entry.id) || !isApplicableStateValue (entry.value))
			continue;
		state.entries[state.count++] = entry;
	}
}

} // namespace zek
