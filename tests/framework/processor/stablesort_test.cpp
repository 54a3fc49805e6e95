#include "source/framework/processor/stablesort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Item
{
	std::uint64_t key;
	int arrival;
	bool operator== (const Item& o) const { return key == o.key && arrival == o.arrival; }
};

struct Case
{
	std::size_t count;
	std::uint64_t keyRange;
};

class StableSort : public ::testing::TestWithParam<Case>
{
};

} // namespace

TEST_P (StableSort, MatchesTheStandardStableSort)
{
	const Case c = GetParam ();
	std::mt19937_64 random (c.count * 131 + c.keyRange);
	std::vector<Item> items (c.count);
	for (std::size_t i = 0; i < c.count; ++i)
		items[i] = {1000 + random () % c.keyRange, static_cast<int> (i)};
	std::vector<Item> expected = items;
	std::stable_sort (expected.begin (), expected.end (), [] (const Item& a, const Item& b) { return a.key < b.key; });

	std::vector<Item> scratchItems (1024);
	auto scratch = std::make_unique<zek::SortScratch<1024>> ();
	zek::stableSortByKey (items.data (), scratchItems.data (), items.size (), *scratch,
	                      [] (const Item& item) { return item.key; });
	EXPECT_EQ (items, expected);
}

INSTANTIATE_TEST_SUITE_P (SizesAndRanges, StableSort,
                          ::testing::Values (Case {0, 10}, Case {1, 10}, Case {2, 2}, Case {31, 5}, Case {32, 100},
                                             Case {33, 3}, Case {100, 1}, Case {500, 256}, Case {1024, 257},
                                             Case {1024, 8192}, Case {1000, 1ull << 40}, Case {1024, 1ull << 47}));
