#include "source/framework/processor/ccmap.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zek;

TEST (CcMapExchange, StagesTheFirstRowPerIdAndDropsInvalidRoutes)
{
	CcMapExchange maps;
	const CcMapRow rows[] = {{10, 0, 0, 1}, {11, 16, 0, 1}, {10, 1, 0, 2}, {12, 2, 9, 200}, {13, 15, 0, 129}};
	ASSERT_TRUE (maps.stageCcMap (rows, 5));
	maps.adoptCcMap ();
	const CcMapTable& active = maps.activeMap ();
	ASSERT_EQ (active.count, 2u);
	EXPECT_EQ (active.rows[0].paramId, 10u);
	EXPECT_EQ (active.rows[0].controller, 1);
	EXPECT_EQ (active.rows[1].paramId, 13u);
	EXPECT_EQ (active.rows[1].reserved, 0);
	ASSERT_TRUE (maps.findRoute (13).has_value ());
	EXPECT_EQ (maps.findRoute (13)->controller, 129);
	EXPECT_FALSE (maps.findRoute (11).has_value ());
}

TEST (CcMapExchange, ANewerStagedMapReplacesOneNotYetAdopted)
{
	CcMapExchange maps;
	const CcMapRow first[] = {{1, 0, 0, 1}};
	const CcMapRow second[] = {{2, 0, 0, 2}, {3, 0, 0, 3}};
	ASSERT_TRUE (maps.stageCcMap (first, 1));
	ASSERT_TRUE (maps.stageCcMap (second, 2));
	maps.adoptCcMap ();
	EXPECT_EQ (maps.activeMap ().count, 2u);
	EXPECT_FALSE (maps.findRoute (1).has_value ());
	EXPECT_TRUE (maps.findRoute (3).has_value ());
}

TEST (CcMapExchange, KeepsTheActiveMapWhenNothingIsStaged)
{
	CcMapExchange maps;
	const CcMapRow rows[] = {{1, 0, 0, 1}};
	ASSERT_TRUE (maps.stageCcMap (rows, 1));
	maps.adoptCcMap ();
	maps.adoptCcMap ();
	EXPECT_TRUE (maps.findRoute (1).has_value ());
}

TEST (CcMapExchange, KeepsAtMostAFullMap)
{
	std::vector<CcMapRow> rows;
	for (std::uint32_t i = 0; i < 300; ++i)
		rows.push_back ({i, 0, 0, 1});
	CcMapExchange maps;
	ASSERT_TRUE (maps.stageCcMap (rows.data (), rows.size ()));
	maps.adoptCcMap ();
	EXPECT_EQ (maps.activeMap ().count, kMaxCcMapRows);
}
