// The hidden ranges as hosts and stored projects know them: IDs fixed by the
// counts they are derived from, and every thru ID decoding to what made it.
#include "source/framework/protocol/hiddenparams.h"

#include <gtest/gtest.h>

namespace {

using namespace zek;

TEST (HiddenParamIds, RangesEndWhereStoredProjectsExpectThem)
{
	EXPECT_EQ (kCatchParamLast, 0x1007Fu);
	EXPECT_EQ (kThruParamLast, 0x2081Fu);
	EXPECT_EQ (catchParamId (kCatchSlotCount - 1, kMaxMidiChannel), kCatchParamLast);
	EXPECT_EQ (thruParamId (kControllerCount - 1, kMaxMidiChannel), kThruParamLast);
	EXPECT_EQ (thruParamId (7, 0), 0x20070u);
	EXPECT_EQ (catchParamId (2, 3), 0x10023u);
}

TEST (HiddenParamIds, EveryThruIdDecodesToItsControllerAndChannel)
{
	for (std::uint16_t controller = 0; controller < kControllerCount; ++controller)
		for (std::uint8_t channel = 0; channel < kMidiChannelCount; ++channel)
		{
			const MidiRoute route = decodeThruParamId (thruParamId (controller, channel));
			ASSERT_EQ (route.controller, controller);
			ASSERT_EQ (route.channel, channel);
		}
	EXPECT_FALSE (isHiddenParamId (kCatchParamLast + 1));
	EXPECT_FALSE (isHiddenParamId (kThruParamLast + 1));
	EXPECT_FALSE (isHiddenParamId (kCatchParamBase - 1));
	EXPECT_FALSE (isHiddenParamId (kThruParamBase - 1));
}

} // namespace
