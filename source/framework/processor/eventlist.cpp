#include "source/framework/processor/eventlist.h"

#include <algorithm>
#include <cstring>

namespace zek {

namespace {

// Up to this many events, an insertion sort of keys beats counting.
constexpr std::size_t kInsertionSortLimit = 24;

} // namespace

void EventList::clear (std::int32_t positions) noexcept
{
	const auto keys = static_cast<std::uint32_t> (positions > 0 ? positions : 1) * 2;
	countedKeys = keys <= kMaxCountedKeys ? keys : 0;
	count = 0;
	ordered = events;
	lastKey = 0;
	inOrder = true;
}

void EventList::sort () noexcept
{
	if (inOrder)
		return;
	if (count <= kInsertionSortLimit)
		insertionSort ();
	// Counting pays while the keys are few next to the events.
	else if (countedKeys && countedKeys <= 32 * count)
		countingSort ();
	else
		radixSort ();
}

void EventList::insertionSort () noexcept
{
	// Sorts words of key and index, which stay in registers and the stack, then
	// gathers the events once.
	std::uint64_t words[kInsertionSortLimit];
	for (std::size_t i = 0; i < count; ++i)
	{
		const std::uint64_t word = static_cast<std::uint64_t> (keyOf (events[i])) << 16 | i;
		std::size_t j = i;
		for (; j > 0 && words[j - 1] > word; --j)
			words[j] = words[j - 1];
		words[j] = word;
	}
	for (std::size_t i = 0; i < count; ++i)
		sortedEvents[i] = events[words[i] & 0xFFFF];
	ordered = sortedEvents;
}

namespace {

/** Counts, adds up and places: a stable counting sort by `keyOf`, below `keys`. */
template <typename KeyOf>
void countAndPlace (const MidiEvent* events, MidiEvent* sorted, std::size_t count, std::uint16_t* starts,
                    std::uint32_t keys, KeyOf keyOf) noexcept
{
	for (std::size_t i = 0; i < count; ++i)
		++starts[keyOf (events[i])];
	// The running sum stays in a register: adding up through memory would wait on
	// every store.
	std::uint16_t sum = 0;
	for (std::uint32_t k = 0; k < keys; ++k)
	{
		const std::uint16_t n = starts[k];
		starts[k] = sum;
		sum = static_cast<std::uint16_t> (sum + n);
	}
	for (std::size_t i = 0; i < count; ++i)
		sorted[starts[keyOf (events[i])]++] = events[i];
	std::memset (starts, 0, keys * sizeof (starts[0]));
}

} // namespace

void EventList::countingSort () noexcept
{
	// Without parameter-borne events the origin decides nothing, and half the keys do.
	const bool oneOrigin = std::all_of (events, events + count, [] (const MidiEvent& e) { return e.origin != 0; });
	if (oneOrigin)
		countAndPlace (events, sortedEvents, count, keyStarts, countedKeys / 2,
		               [] (const MidiEvent& e) { return static_cast<std::uint32_t> (e.sampleOffset); });
	else
		countAndPlace (events, sortedEvents, count, keyStarts, countedKeys, &EventList::keyOf);
	ordered = sortedEvents;
}

void EventList::radixSort () noexcept
{
	stableSortByKey (events, sortedEvents, count, radixScratch, &EventList::keyOf);
}

} // namespace zek
