#include "source/framework/processor/eventlist.h"

#include <cstring>

namespace zek {

namespace {

// Up to this many events, moving records beats counting.
constexpr std::size_t kInsertionSortLimit = 24;

} // namespace

void EventList::clear (std::int32_t positions) noexcept
{
	// Only the counts of keys that occurred are set, unless a counting sort ran.
	if (countedKeys && ordered == sortedEvents)
		std::memset (keyStarts, 0, (countedKeys + 1) * sizeof (keyStarts[0]));
	else if (countedKeys)
		for (std::size_t i = 0; i < count; ++i)
			keyStarts[keyOf (events[i]) + 1] = 0;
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
	else if (countedKeys)
		countingSort ();
	else
		radixSort ();
}

void EventList::insertionSort () noexcept
{
	for (std::size_t i = 1; i < count; ++i)
	{
		const MidiEvent item = events[i];
		const std::uint32_t key = keyOf (item);
		std::size_t j = i;
		for (; j > 0 && keyOf (events[j - 1]) > key; --j)
			events[j] = events[j - 1];
		events[j] = item;
	}
}

void EventList::countingSort () noexcept
{
	// The keys were counted as the events were added.
	std::uint16_t* starts = keyStarts;
	for (std::uint32_t k = 1; k <= countedKeys; ++k)
		starts[k] = static_cast<std::uint16_t> (starts[k] + starts[k - 1]);
	for (std::size_t i = 0; i < count; ++i)
		sortedEvents[starts[keyOf (events[i])]++] = events[i];
	ordered = sortedEvents;
}

void EventList::radixSort () noexcept
{
	stableSortByKey (events, sortedEvents, count, radixScratch, &EventList::keyOf);
}

} // namespace zek
