// The lowest set bit, found by the compiler's instruction and by the portable
// count: the same place for every place and whatever lies above it.
#include "source/platform/bit_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

using namespace zek::platform;

TEST (LowestSetBit, EveryImplementationFindsEveryPlace)
{
	std::mt19937_64 random (64);
	for (unsigned place = 0; place < 64; ++place)
	{
		const std::uint64_t bit = std::uint64_t {1} << place;
		const std::uint64_t above = place == 63 ? 0 : ~std::uint64_t {0} << (place + 1);
		for (std::uint64_t word : {bit, bit | above, bit | (random () & above), bit | (random () & above)})
		{
			EXPECT_EQ (portable::lowestSetBit (word), place) << std::hex << word;
#if ZEK_PLATFORM_BIT_SCAN_INSTRUCTION
			EXPECT_EQ (native::lowestSetBit (word), place) << std::hex << word;
#endif
			EXPECT_EQ (lowestSetBit (word), place) << std::hex << word;
		}
	}
}
