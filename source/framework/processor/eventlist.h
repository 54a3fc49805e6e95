// The block's input events: a fixed-capacity list that keeps the order of
// adding and sorts by position, then origin, then order of adding. As events
// are added it notes whether that order is already the sorted one, so sorted
// input costs nothing more. A few events sort by insertion of their keys, more
// by counting positions when the block is short enough, else by radix.
#pragma once

#include "source/framework/processor/eventcapacity.h"
#include "source/framework/processor/stablesort.h"

#include <cstddef>
#include <cstdint>

namespace zek {

class EventList
{
	friend class EventAppender;

public:
	// Events are added through an EventAppender.

	/** Orders by position, then origin, then sequence. */
	void sort () noexcept;

	/** Empties the list for a block whose event positions all lie in 0..positions - 1. */
	void clear (std::int32_t positions) noexcept;
	std::size_t size () const noexcept { return count; }
	/** The events in sorted order once sort () ran, in the order of adding before. */
	const MidiEvent& operator[] (std::size_t index) const noexcept { return ordered[index]; }

private:
	static std::uint32_t keyOf (const MidiEvent& e) noexcept
	{
		return static_cast<std::uint32_t> (e.sampleOffset) << 1 | (e.origin ? 1u : 0u);
	}
	void insertionSort () noexcept;
	void countingSort () noexcept;
	void radixSort () noexcept;

	// What every block touches comes first, in one cache line; then the arrays.
	const MidiEvent* ordered = events;
	std::size_t count = 0;
	std::uint32_t lastKey = 0;
	bool inOrder = true;
	static constexpr std::uint32_t kMaxCountedKeys = 8192;
	std::uint32_t countedKeys = 0; ///< keys a counting sort would count; 0 when the block is too long

	MidiEvent events[kMaxEvents] {};
	MidiEvent sortedEvents[kMaxEvents] {};
	std::uint16_t keyStarts[kMaxCountedKeys] {}; ///< all zero between sorts
	SortScratch<kMaxEvents> radixScratch {};
};

/** Adds many events to a list in a row, with the list's counters held here
    meanwhile (in registers, not reloaded after every store of an event).
    The list is brought up to date when the appender goes. */
class EventAppender
{
public:
	explicit EventAppender (EventList& list) noexcept
	: list (list), count (list.count), lastKey (list.lastKey), inOrder (list.inOrder)
	{
	}
	~EventAppender ()
	{
		list.count = count;
		list.lastKey = lastKey;
		list.inOrder = inOrder;
	}
	EventAppender (const EventAppender&) = delete;
	EventAppender& operator= (const EventAppender&) = delete;

	bool full () const noexcept { return count >= kMaxEvents; }
	bool accepts (MidiEventType type, std::uint16_t data1) const noexcept { return listAccepts (count, type, data1); }

	/** Appends an event under the capacity rule; its sequence becomes its place in the list. */
	bool add (MidiEvent event) noexcept
	{
		if (!accepts (event.type, event.data1))
			return false;
		event.sequence = static_cast<std::uint16_t> (count);
		const std::uint32_t key = EventList::keyOf (event);
		inOrder &= key >= lastKey;
		lastKey = key;
		storeWhole (list.events[count++], event);
		return true;
	}

private:
	EventList& list;
	std::size_t count;
	std::uint32_t lastKey;
	bool inOrder;
};

} // namespace zek
