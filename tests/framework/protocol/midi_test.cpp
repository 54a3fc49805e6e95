// The one rule between normalized values and MIDI values, at the points where
// rounding, clamping and the two ranges meet.
#include "source/framework/protocol/midi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zek;

namespace {

struct MidiValueCase
{
	double normalized;
	std::uint16_t top;
	std::uint16_t value;
};

class ToMidiValue : public ::testing::TestWithParam<MidiValueCase>
{
};

} // namespace

TEST_P (ToMidiValue, TakesTheNearestValueInsideTheRange)
{
	const MidiValueCase& c = GetParam ();
	EXPECT_EQ (toMidiValue (c.normalized, c.top), c.value) << c.normalized << " of " << c.top;
}

INSTANTIATE_TEST_SUITE_P (Values, ToMidiValue,
                          ::testing::Values (MidiValueCase {0.0, 127, 0}, MidiValueCase {0.5, 127, 64}, // 63.5 goes up
                                             MidiValueCase {63.49 / 127.0, 127, 63}, MidiValueCase {1.0, 127, 127},
                                             MidiValueCase {1.7, 127, 127}, MidiValueCase {-0.2, 127, 0},
                                             MidiValueCase {std::nan (""), 127, 0},
                                             MidiValueCase {std::numeric_limits<double>::infinity (), 127, 127},
                                             MidiValueCase {0.5, kMaxPitchBendValue, 8192},
                                             MidiValueCase {1.0, kMaxPitchBendValue, 16383},
                                             MidiValueCase {1e300, kMaxPitchBendValue, 16383}));

TEST (MidiValue, EverySevenBitValueComesBackThroughItsNormalizedValue)
{
	for (std::uint16_t value = 0; value <= kMaxMidiValue; ++value)
	{
		EXPECT_EQ (toMidiValue (fromMidiValue (value)), value);
		EXPECT_EQ (nearestMidiValue (value), value);
	}
	EXPECT_EQ (nearestMidiValue (126.5), 127);
	EXPECT_EQ (nearestMidiValue (400.0), 127);
	EXPECT_EQ (nearestMidiValue (-3.0), 0);
}
