// Fixed sizes of everything the processor keeps for a block. The processor
// allocates all of it once, as part of its own object, so a block never allocates.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zek {

/** Events in each of the input and output lists. */
inline constexpr std::size_t kMaxEvents = 1024;
/** The last places of an event list, kept for note-offs and the all-off controllers. */
inline constexpr std::size_t kReservedEventPlaces = 32;
/** Timed changes of registered parameters held per block. */
inline constexpr std::size_t kMaxParamChanges = 512;
/** Host events read from one block's input list, and parameter queues read per block. */
inline constexpr std::int32_t kMaxHostItemsRead = 4096;
/** Parameter points read per block, shared by all queues. */
inline constexpr std::int32_t kParamPointBudget = 4096;
/** Rows of a CC map. */
inline constexpr std::size_t kMaxCcMapRows = 128;
/** Registered product parameters. */
inline constexpr std::size_t kMaxRegisteredParams = 64;
/** Entries a processor state stream may carry into the processor. */
inline constexpr std::size_t kMaxStateEntries = 128;

} // namespace zek
