// A stable sort over an unsigned key that never allocates and whose cost grows
// linearly with the number of items, so a flooded block stays cheap: a least-
// significant-digit radix sort of (key, index) words, then one pass that puts
// the items in their new order. Sorted input costs one scan; a few items take
// an insertion sort. The caller owns the scratch arrays, sized for `Capacity`.
// Keys may span any range below 2^48.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace zek {

template <std::size_t Capacity>
struct SortScratch
{
	static_assert (Capacity <= 0xFFFF, "item indices are packed into 16 bits");
	std::uint64_t words[Capacity];
	std::uint64_t spare[Capacity];
};

template <typename T, typename KeyOf, std::size_t Capacity>
void stableSortByKey (T* items, T* itemScratch, std::size_t count, SortScratch<Capacity>& scratch, KeyOf keyOf) noexcept
{
	if (count < 2)
		return;
	std::uint64_t smallest = keyOf (items[0]);
	std::uint64_t largest = smallest;
	bool sorted = true;
	std::uint64_t previous = smallest;
	for (std::size_t i = 1; i < count; ++i)
	{
		const std::uint64_t key = keyOf (items[i]);
		sorted &= key >= previous;
		previous = key;
		smallest = key < smallest ? key : smallest;
		largest = key > largest ? key : largest;
	}
	if (sorted)
		return;

	if (count <= 32)
	{
		for (std::size_t i = 1; i < count; ++i)
		{
			T item = items[i];
			const std::uint64_t key = keyOf (item);
			std::size_t j = i;
			for (; j > 0 && keyOf (items[j - 1]) > key; --j)
				items[j] = items[j - 1];
			items[j] = item;
		}
		return;
	}

	// Each word holds the key relative to the smallest above the item's index.
	const std::uint64_t range = largest - smallest;
	for (std::size_t i = 0; i < count; ++i)
		scratch.words[i] = (keyOf (items[i]) - smallest) << 16 | i;

	std::uint64_t* from = scratch.words;
	std::uint64_t* to = scratch.spare;
	for (unsigned shift = 16; shift < 64 && (range >> (shift - 16)) != 0; shift += 8)
	{
		std::uint32_t starts[257] = {};
		const std::uint64_t* __restrict source = from;
		std::uint64_t* __restrict target = to;
		for (std::size_t i = 0; i < count; ++i)
			++starts[((source[i] >> shift) & 0xFF) + 1];
		for (std::size_t b = 1; b < 257; ++b)
			starts[b] += starts[b - 1];
		for (std::size_t i = 0; i < count; ++i)
		{
			const std::uint64_t word = source[i];
			target[starts[(word >> shift) & 0xFF]++] = word;
		}
		std::swap (from, to);
	}
	for (std::size_t i = 0; i < count; ++i)
		itemScratch[i] = items[from[i] & 0xFFFF];
	for (std::size_t i = 0; i < count; ++i)
		items[i] = itemScratch[i];
}

} // namespace zek
