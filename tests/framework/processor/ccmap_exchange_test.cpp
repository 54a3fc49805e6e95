#include "source/framework/processor/ccmap.h"
#include "source/framework/protocol/hiddenparams.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zek;

namespace {

constexpr std::uint32_t catchId (std::uint32_t n)
{
	return kCatchParamBase + n;
}

} // namespace

TEST (CcMapExchange, StagesTheFirstRowPerIdAndDropsInvalidRoutes)
{
	CcMapExchange maps;
	const CcMapRow rows[] = {{catchId (10), 0, 0, 1},
	                         {catchId (11), 16, 0, 1},
	                         {catchId (10), 1, 0, 2},
	                         {catchId (12), 2, 9, 200},
	                         {catchId (13), 15, 0, 129}};
	ASSERT_TRUE (maps.stageCcMap (rows, 5));
	maps.adoptCcMap ();
	const CcMapTable& active = maps.activeMap ();
	ASSERT_EQ (active.count, 2u);
	EXPECT_EQ (active.rows[0].paramId, catchId (10));
	EXPECT_EQ (active.rows[0].controller, 1);
	EXPECT_EQ (active.rows[1].paramId, catchId (13));
	EXPECT_EQ (active.rows[1].reserved, 0);
	ASSERT_TRUE (maps.findRoute (catchId (13)).has_value ());
	EXPECT_EQ (maps.findRoute (catchId (13))->controller, 129);
	EXPECT_FALSE (maps.findRoute (catchId (11)).has_value ());
}

TEST (CcMapExchange, TakesRowsForCatchParametersOnly)
{
	CcMapExchange maps;
	// A product parameter, a thru parameter and the IDs just outside the catch range.
	const CcMapRow rows[] = {{101, 0, 0, 7},
	                         {thruParamId (7, 0), 0, 0, 7},
	                         {kCatchParamBase - 1, 0, 0, 7},
	                         {kCatchParamLast + 1, 0, 0, 7},
	                         {kCatchParamBase, 0, 0, 7},
	                         {kCatchParamLast, 15, 0, 7}};
	ASSERT_TRUE (maps.stageCcMap (rows, 6));
	maps.adoptCcMap ();
	ASSERT_EQ (maps.activeMap ().count, 2u);
	EXPECT_EQ (maps.activeMap ().rows[0].paramId, kCatchParamBase);
	EXPECT_EQ (maps.activeMap ().rows[1].paramId, kCatchParamLast);
	EXPECT_FALSE (maps.findRoute (101).has_value ());
}

TEST (CcMapExchange, ANewerStagedMapReplacesOneNotYetAdopted)
{
	CcMapExchange maps;
	const CcMapRow first[] = {{catchId (1), 0, 0, 1}};
	const CcMapRow second[] = {{catchId (2), 0, 0, 2}, {catchId (3), 0, 0, 3}};
	ASSERT_TRUE (maps.stageCcMap (first, 1));
	ASSERT_TRUE (maps.stageCcMap (second, 2));
	maps.adoptCcMap ();
	EXPECT_EQ (maps.activeMap ().count, 2u);
	EXPECT_FALSE (maps.findRoute (catchId (1)).has_value ());
	EXPECT_TRUE (maps.findRoute (catchId (3)).has_value ());
}

TEST (CcMapExchange, KeepsTheActiveMapWhenNothingIsStaged)
{
	CcMapExchange maps;
	const CcMapRow rows[] = {{catchId (1), 0, 0, 1}};
	ASSERT_TRUE (maps.stageCcMap (rows, 1));
	maps.adoptCcMap ();
	maps.adoptCcMap ();
	EXPECT_TRUE (maps.findRoute (catchId (1)).has_value ());
}

TEST (CcMapExchange, KeepsAtMostAFullMap)
{
	std::vector<CcMapRow> rows;
	for (std::uint32_t i = 0; i < 300; ++i)
		rows.push_back ({catchId (i % 128), 0, 0, static_cast<std::uint16_t> (i % 100)});
	CcMapExchange maps;
	ASSERT_TRUE (maps.stageCcMap (rows.data (), rows.size ()));
	maps.adoptCcMap ();
	EXPECT_EQ (maps.activeMap ().count, kMaxCcMapRows);
}
