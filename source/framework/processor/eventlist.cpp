#include "source/framework/processor/eventlist.h"

namespace zek {
namespace {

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

void EventList::sort () noexcept
{
	stableSortByKey (events, sortedEvents, count, sortScratch, PositionAndOrigin {});
}

} // namespace zek
