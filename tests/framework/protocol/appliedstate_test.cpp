// The rule both halves use to pick the entries of a processor state that take
// effect: the first 128 of the stream, then only values in 0..1 and IDs that a
// state may carry.
#include "source/framework/protocol/appliedstate.h"
#include "source/framework/protocol/hiddenparams.h"

#include "support/teststreams.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace zek;

namespace {

std::vector<unsigned char> stateOf (const std::vector<StateEntry>& entries)
{
	std::vector<unsigned char> bytes;
	testsupport::appendU32 (bytes, kProcessorStateTag);
	testsupport::appendU32 (bytes, kProcessorStateVersion);
	testsupport::appendU32 (bytes, static_cast<std::uint32_t> (entries.size ()));
	for (const StateEntry& e : entries)
	{
		testsupport::appendU32 (bytes, e.id);
		testsupport::appendDouble (bytes, e.value);
	}
	return bytes;
}

std::vector<StateEntry> appliedFrom (const std::vector<StateEntry>& entries)
{
	testsupport::TestStream stream (stateOf (entries));
	AppliedState applied;
	readAppliedState (stream, applied);
	EXPECT_TRUE (applied.valid);
	return {applied.entries, applied.entries + applied.count};
}

TEST (AppliedState, KeepsValuesInRangeForIdsAStateMayCarry)
{
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	const std::vector<StateEntry> applied = appliedFrom ({{101, 0.5},
	                                                      {thruParamId (11, 0), 0.7},
	                                                      {catchParamId (0, 0), 0.3},
	                                                      {102, 1.0000001},
	                                                      {102, -0.1},
	                                                      {102, nan},
	                                                      {555, 0.0},
	                                                      {100, 1.0}});
	ASSERT_EQ (applied.size (), 3u);
	EXPECT_EQ (applied[0].id, 101u);
	EXPECT_EQ (applied[1].id, 555u); // whether it names a parameter is each side's question
	EXPECT_EQ (applied[2].id, 100u);
}

TEST (AppliedState, OnlyTheFirst128EntriesCountWhateverTheyHold)
{
	for (const std::size_t unknowns : {kMaxStateEntries - 1, kMaxStateEntries, 3 * kMaxStateEntries})
	{
		std::vector<StateEntry> entries (unknowns, StateEntry {555, 0.25});
		entries.push_back ({101, 0.5});
		const std::vector<StateEntry> applied = appliedFrom (entries);
		ASSERT_EQ (applied.size (), kMaxStateEntries) << unknowns;
		EXPECT_EQ (applied.back ().id == 101u, unknowns < kMaxStateEntries) << unknowns;
	}
}

TEST (AppliedState, AStreamThatEndsInsideAnEntryAppliesNothing)
{
	std::vector<unsigned char> bytes = stateOf ({{101, 0.5}, {102, 0.5}});
	bytes.pop_back ();
	testsupport::TestStream stream (bytes);
	AppliedState applied;
	readAppliedState (stream, applied);
	EXPECT_FALSE (applied.valid);
	EXPECT_EQ (applied.count, 0u);
}

} // namespace
