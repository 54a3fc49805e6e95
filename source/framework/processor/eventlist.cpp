#include "source/framework/processor/eventlist.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zek {

namespace {

// Up to this many events, an insertion sort of keys beats counting.
constexpr std::size_t kInsertionSortLimit = 24;

} // namespace

void EventList::sortRuns (SortScratch<kMaxEvents>& scratch) noexcept
{
	if (mergesCheaply ())
		mergeRuns ();
	else if (count <= kInsertionSortLimit)
		insertionSort ();
	// Counting pays while the keys are few next to the events.
	else if (countedKeys && countedKeys <= 32 * count)
		countingSort ();
	else
		radixSort (scratch);
}

bool EventList::mergesCheaply () const noexcept
{
	if (stepsBack > kMaxRunStarts)
		return false;
	// The runs are merged from the last: each merge moves the events from its run's
	// start to the end, and beyond twice the list a sort by counting costs less.
	std::size_t moved = 0;
	for (std::uint32_t r = 1; r < stepsBack; ++r)
		moved += count - runStarts[r - 1];
	return moved <= count;
}

namespace {

/** Merges a run into `out` with the run after it, which ends in an event of the
    largest key, until the first is used up; gives where the second stopped. At
    equal keys the earlier run goes first. */
template <typename KeyOf>
const MidiEvent* mergeRun (const MidiEvent* left, const MidiEvent* const leftEnd, const MidiEvent* right,
                           MidiEvent* out, KeyOf keyOf) noexcept
{
	// A run holds an event at least, and only taking from the first can use it up.
	std::uint32_t leftKey = keyOf (*left);
	std::uint32_t rightKey = keyOf (*right);
	for (;;)
	{
		if (rightKey < leftKey)
		{
			copyWhole (*out++, *right++);
			rightKey = keyOf (*right);
		}
		else
		{
			copyWhole (*out++, *left++);
			if (left == leftEnd)
				break;
			leftKey = keyOf (*left);
		}
	}
	return right;
}

/** Makes an event sort after every other: no block reaches this position. */
void markEnd (MidiEvent& e) noexcept
{
	e.sampleOffset = std::numeric_limits<std::int32_t>::max ();
	e.origin = kOriginEventList;
}

} // namespace

void EventList::mergeRuns () noexcept
{
	// Merged from the last run to the first, into the sorted array. The last two
	// runs are both read from the list, and what is left of the last copied after.
	// Each earlier run is then read from the list and the merged rest from where
	// it already lies, which the merge never overtakes: once the earlier run is
	// used up, the rest is in place.
	const std::size_t n = count;
	markEnd (events[n]);
	markEnd (sortedEvents[n]);
	std::size_t end = runStarts[stepsBack - 1];
	for (std::uint32_t r = stepsBack; r-- > 0;)
	{
		const std::size_t start = r > 0 ? runStarts[r - 1] : 0;
		const bool lastTwo = r == stepsBack - 1;
		const MidiEvent* right = mergeRun (events + start, events + end, (lastTwo ? events : sortedEvents) + end,
		                                   sortedEvents + start, &EventList::keyOf);
		if (lastTwo)
			for (; right < events + n; ++right)
				copyWhole (sortedEvents[right - events], *right);
		end = start;
	}
	ordered = sortedEvents;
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
	if (!anyParameterBorne)
		countAndPlace (events, sortedEvents, count, keyStarts, countedKeys / 2,
		               [] (const MidiEvent& e) { return static_cast<std::uint32_t> (e.sampleOffset); });
	else
		countAndPlace (events, sortedEvents, count, keyStarts, countedKeys, &EventList::keyOf);
	ordered = sortedEvents;
}

void EventList::radixSort (SortScratch<kMaxEvents>& scratch) noexcept
{
	stableSortByKey (events, sortedEvents, count, scratch, &EventList::keyOf);
}

} // namespace zek
