#include "eventlist.h"

#include <algorithm>

namespace zek {
namespace {

constexpr std::uint16_t kAllSoundOff = 120;
constexpr std::uint16_t kAllNotesOff = 123;

bool comesBefore (const MidiEvent& a, const MidiEvent& b) noexcept
{
	if (a.sampleOffset != b.sampleOffset)
		return a.sampleOffset < b.sampleOffset;
	if (a.origin != b.origin)
		return a.origin < b.origin;
	return a.sequence < b.sequence;
}

} // namespace

bool mayUseReservedPlace (const MidiEvent& event) noexcept
{
	if (event.type == MidiEventType::NoteOff)
		return true;
	return event.type == MidiEventType::ControlChange &&
	       (event.data1 == kAllSoundOff || event.data1 == kAllNotesOff);
}

bool EventList::add (MidiEvent event) noexcept
{
	if (count >= kMaxEvents)
		return false;
	if (count >= kMaxEvents - kReservedEventPlaces && !mayUseReservedPlace (event))
		return false;
	event.sequence = static_cast<std::uint16_t> (count);
	events[count++] = event;
	return true;
}

void EventList::sort () noexcept
{
	// std::sort works in place and never allocates (unlike std::stable_sort).
	std::sort (events, events + count, comesBefore);
}

} // namespace zek
