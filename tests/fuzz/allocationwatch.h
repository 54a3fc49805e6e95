// Counts the heap allocations made while the plug-in processes a block, in the
// builds whose AddressSanitizer runtime lets a program watch them (fuzz, asan);
// elsewhere nothing is counted. process () must make none.
#pragma once

#include <cstddef>

namespace fuzz {

void startCountingAllocations ();
/** The allocations since the start; 0 where they cannot be watched. */
std::size_t stopCountingAllocations ();

} // namespace fuzz
