#include "eventlist.h"


namespace zek {
namespace {

constexpr std::uint16_t kAllSoundOff = 120;
constexpr std::uint16_t kAllNotesOff = 123;

// Positions are signed; the bias keeps their order as unsigned keys.
struct PositionAndOrigin
{
	std::uint64_t operator() (const MidiEvent& e) const noexcept
	{
		const auto position = static_cast<std::uint64_t> (static_cast<std::int64_t> (e.sampleOffset) + 0x80000000LL);
		return position << 1 | (e.origin ? 1u : 0u);
	}
};

} // namespace

bool mayUseReservedPlace (const MidiEvent& event) noexcept
{
	if (event.type == MidiEventType::NoteOff)
		return true;
	return event.type == MidiEventType::ControlChange &&
	       (event.data1 == kAllSoundOff || event.data1 == kAllNotesOff);
}

bool EventList::accepts (const MidiEvent& event) const noexcept
{
	if (count >= kMaxEvents)
		return false;
	return count < kMaxEvents - kReservedEventPlaces || mayUseReservedPlace (event);
}

bool EventList::add (MidiEvent event) noexcept
{
	if (!accepts (event))
		return false;
	event.sequence = static_cast<std::uint16_t> (count);
	events[count++] = event;
	return true;
}

void EventList::sort () noexcept
{
	stableSortByKey (events, sortedEvents, count, sortScratch, PositionAndOrigin {});
}

} // namespace zek
