#include "source/framework/processor/outputeventlist.h"

namespace zek {

bool OutputEventList::inOrder () const noexcept
{
	for (std::size_t i = 1; i < count; ++i)
		if (events[i].sampleOffset < events[i - 1].sampleOffset)
			return false;
	return true;
}

void OutputEventList::sendTo (Steinberg::Vst::IEventList& host, SortScratch<kMaxEvents>& scratch) noexcept
{
	if (inOrder ())
	{
		for (std::size_t i = 0; i < count; ++i)
			host.addEvent (events[i]);
		return;
	}
	for (std::size_t i = 0; i < count; ++i)
		order[i] = static_cast<std::uint16_t> (i);
	// Positions lie inside the block, so they are never negative.
	stableSortByKey (order, orderScratch, count, scratch,
	                 [this] (std::uint16_t index) { return static_cast<std::uint64_t> (events[index].sampleOffset); });
	for (std::size_t i = 0; i < count; ++i)
		host.addEvent (events[order[i]]);
}

} // namespace zek
