// A fixed-capacity list of MIDI events, as the pipeline keeps one for input and one for output.
#pragma once

#include "source/framework/protocol/capacities.h"
#include "source/framework/processor/midievent.h"
#include "source/framework/processor/stablesort.h"

#include <cstddef>

namespace zek {

class EventList
{
public:
	/** Appends an event under the capacity rule: the last places are kept for
	    note-offs and the all-off controllers, so those still arrive when a block
	    is flooded. The event's sequence becomes its place in the list. */
	bool add (MidiEvent event) noexcept;
	/** Whether an event of this kind would still be taken. */
	bool accepts (const MidiEvent& event) const noexcept;

	/** Orders by position, then origin, then sequence. The sequence is the order
	    of adding, so a stable sort by position and origin gives exactly that order. */
	void sort () noexcept;

	void clear () noexcept { count = 0; }
	std::size_t size () const noexcept { return count; }
	const MidiEvent& operator[] (std::size_t index) const noexcept { return events[index]; }

private:
	MidiEvent events[kMaxEvents] {};
	MidiEvent sortedEvents[kMaxEvents] {};
	SortScratch<kMaxEvents> sortScratch {};
	std::size_t count = 0;
};

/** Whether an event may take one of the places kept back in a nearly full list. */
inline bool mayUseReservedPlace (const MidiEvent& event) noexcept
{
	if (event.type == MidiEventType::NoteOff)
		return true;
	return event.type == MidiEventType::ControlChange &&
	       (event.data1 == kAllSoundOff || event.data1 == kAllNotesOff);
}

// Called for every event of a block, so defined here where callers can inline them.
inline bool EventList::accepts (const MidiEvent& event) const noexcept
{
	if (count >= kMaxEvents)
		return false;
	return count < kMaxEvents - kReservedEventPlaces || mayUseReservedPlace (event);
}

inline bool EventList::add (MidiEvent event) noexcept
{
	if (!accepts (event))
		return false;
	event.sequence = static_cast<std::uint16_t> (count);
	events[count++] = event;
	return true;
}

} // namespace zek
