// A stable least-significant-digit radix sort over an unsigned key, working
// through a scratch array of the same size that the caller owns. It never
// allocates, and its cost grows linearly with the number of items (one pass per
// byte of the key range), so a flooded block stays cheap; sorted input costs one scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace zek {

template <typename T, typename KeyOf>
void stableRadixSort (T* items, T* scratch, std::size_t count, KeyOf keyOf) noexcept
{
	if (count < 2)
		return;
	if (count <= 32)
	{
		// Few items: an insertion sort beats clearing the radix counters.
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
	std::uint64_t smallest = keyOf (items[0]);
	std::uint64_t largest = smallest;
	bool sorted = true;
	for (std::size_t i = 1; i < count; ++i)
	{
		const std::uint64_t key = keyOf (items[i]);
		sorted = sorted && key >= keyOf (items[i - 1]);
		smallest = key < smallest ? key : smallest;
		largest = key > largest ? key : largest;
	}
	if (sorted)
		return;
	const std::uint64_t range = largest - smallest;

	T* from = items;
	T* to = scratch;
	for (unsigned shift = 0; shift < 64 && (range >> shift) != 0; shift += 8)
	{
		std::size_t starts[257] = {};
		for (std::size_t i = 0; i < count; ++i)
			++starts[(((keyOf (from[i]) - smallest) >> shift) & 0xFF) + 1];
		for (std::size_t b = 1; b < 257; ++b)
			starts[b] += starts[b - 1];
		for (std::size_t i = 0; i < count; ++i)
			to[starts[((keyOf (from[i]) - smallest) >> shift) & 0xFF]++] = from[i];
		std::swap (from, to);
	}
	if (from != items)
		for (std::size_t i = 0; i < count; ++i)
			items[i] = from[i];
}

} // namespace zek
