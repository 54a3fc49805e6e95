// Which entries of a processor state take effect. The processor applies them to
// its registry and the controller to its parameters; both read them through
// this one rule, so that what the host shows is what runs.
#pragma once

#include "source/framework/protocol/capacities.h"
#include "source/framework/protocol/statestream.h"

namespace zek {

/** The entries of a processor state that may take effect, in stream order. */
struct AppliedState
{
	bool valid = false; ///< false for a stream that is not a whole processor state
	std::size_t count = 0;
	StateEntry entries[kMaxStateEntries];
};

/** Any thread. Reads a whole processor state and keeps, of its first
    kMaxStateEntries entries, those with a value in 0..1 and an ID outside the
    hidden MIDI parameters (those are never saved). Whether an ID names a
    parameter is left to each side. */
void readAppliedState (Steinberg::IBStream& stream, AppliedState& state) noexcept;

} // namespace zek
