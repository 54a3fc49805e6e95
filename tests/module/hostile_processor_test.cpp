// The processor of the built bundle (with its controller where both must agree)
// under what careless or hostile hosts send: keys and velocities out of range,
// states that repeat the current settings or carry more than they should, and CC
// maps that name product parameters.
#include "moduletestsupport.h"

#include "support/teststreams.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;
using moduletest::cc;
using moduletest::createController;
using moduletest::kCcOut;
using moduletest::kStepSamples;
using moduletest::Processor;
using moduletest::thruId;
using moduletest::TimedEvent;

namespace {

constexpr ParamID kTargetCc = 100;
constexpr ParamID kInterval = 101;
constexpr ParamID kStep = 102;

TEST (HostNotes, KeysOutsideTheMidiRangeAreDroppedAndLevelsOutside0To1AreClamped)
{
	Processor p;
	hostkit::ProcessBlock block (64);
	ProcessData& data = block.prepare (64);
	const float nan = std::numeric_limits<float>::quiet_NaN ();
	const float inf = std::numeric_limits<float>::infinity ();
	struct NoteCase
	{
		int16 pitch;
		float velocity;
	};
	// Keys just outside the range, far outside it, and velocities that are no 0..1
	// number: NaN is no velocity, +infinity as much as 1 (not 0, a note-off to a receiver).
	const NoteCase notes[] = {{200, 1.0f},  {-1, 1.0f}, {128, 1.0f}, {-32768, 1.0f}, {0, nan},
	                          {127, -1.0f}, {60, inf},  {61, -inf},  {62, 0.5f}};
	int32 at = 0;
	for (const NoteCase& n : notes)
	{
		Event on = hostkit::noteOn (at, 0, n.pitch, n.velocity);
		Event off = hostkit::noteOff (at, 0, n.pitch, n.velocity);
		Event pressure {};
		pressure.type = Event::kPolyPressureEvent;
		pressure.sampleOffset = at;
		pressure.polyPressure = {0, n.pitch, n.velocity, -1};
		block.inputEvents.addEvent (on);
		block.inputEvents.addEvent (off);
		block.inputEvents.addEvent (pressure);
		++at;
	}
	ASSERT_EQ (p.audio->process (data), kResultOk);

	struct Out
	{
		int32 at;
		int16 pitch;
		float level;
	};
	std::vector<Out> ons, offs, pressures;
	for (const Event& e : block.outputEvents.all ())
	{
		switch (e.type)
		{
			case Event::kNoteOnEvent: ons.push_back ({e.sampleOffset, e.noteOn.pitch, e.noteOn.velocity}); break;
			case Event::kNoteOffEvent: offs.push_back ({e.sampleOffset, e.noteOff.pitch, e.noteOff.velocity}); break;
			case Event::kPolyPressureEvent:
				pressures.push_back ({e.sampleOffset, e.polyPressure.pitch, e.polyPressure.pressure});
				break;
			default: ADD_FAILURE () << "unexpected event type " << e.type;
		}
	}
	for (const auto* list : {&ons, &offs, &pressures})
	{
		ASSERT_EQ (list->size (), 5u);
		const Out expected[] = {{4, 0, 0.0f}, {5, 127, 0.0f}, {6, 60, 1.0f}, {7, 61, 0.0f}, {8, 62, 64 / 127.0f}};
		for (std::size_t i = 0; i < 5; ++i)
		{
			EXPECT_EQ ((*list)[i].at, expected[i].at);
			EXPECT_EQ ((*list)[i].pitch, expected[i].pitch);
			EXPECT_FLOAT_EQ ((*list)[i].level, expected[i].level) << "pitch " << expected[i].pitch;
		}
	}
}

/** What a host does to the processor in the middle of a ramp. */
struct RampInterruption
{
	const char* name;
	std::function<void (Processor&, hostkit::ProcessBlock&)> act;
	bool rampGoesOn;
};

void PrintTo (const RampInterruption& c, std::ostream* os)
{
	*os << c.name;
}

class RampInterruptions : public ::testing::TestWithParam<RampInterruption>
{
};

// CC 11 on channel 1 goes from 0 to 100 with the default 3 ms; once the ramp has
// sent 3, the host does something that leaves "Target CC" as it is, or changes it.
TEST_P (RampInterruptions, OnlyANewTargetControllerStopsTheRamp)
{
	Processor p;
	constexpr int32 kBlock = 64;
	constexpr std::int64_t kRampStart = 10;
	constexpr std::int64_t kInterruptAt = kRampStart + 3 * kStepSamples + kBlock; // after the 3
	constexpr std::int64_t kTotal = kRampStart + 101 * kStepSamples;
	const std::vector<moduletest::TimedInput> inputs = {moduletest::paramAt (0, thruId (11, 0), cc (0)),
	                                                    moduletest::paramAt (kRampStart, thruId (11, 0), cc (100))};
	const hostkit::BeforeBlock interrupt = [&] (hostkit::ProcessBlock& block, std::int64_t start) {
		if (start == kInterruptAt / kBlock * kBlock)
			GetParam ().act (p, block);
	};
	std::vector<TimedEvent> out;
	for (const hostkit::TimedOutput& o : hostkit::runInputs (*p.audio, inputs, kTotal, kBlock, interrupt))
		out.push_back (moduletest::timedEvent (o));

	std::vector<TimedEvent> expected {{0, kCcOut, 0, 11, 0}};
	for (int v = 1; v <= 100; ++v)
		expected.push_back ({kRampStart + v * kStepSamples, kCcOut, 0, 11, v});
	if (GetParam ().rampGoesOn)
		EXPECT_EQ (out, expected);
	else
	{
		// Stopped after the values sent before the interruption, and nothing more comes.
		ASSERT_LT (out.size (), expected.size ());
		EXPECT_EQ (out,
		           std::vector<TimedEvent> (expected.begin (), expected.begin () + static_cast<long> (out.size ())));
		EXPECT_GE (out.size (), 4u);
	}
}

void restoreOwnState (Processor& p, hostkit::ProcessBlock&)
{
	MemoryStream saved;
	ASSERT_EQ (p.component->getState (&saved), kResultOk);
	saved.seek (0, IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (p.component->setState (&saved), kResultOk);
}

INSTANTIATE_TEST_SUITE_P (
    HostActions, RampInterruptions,
    ::testing::Values (
        RampInterruption {"RestoreOfItsOwnState", restoreOwnState, true},
        RampInterruption {"TargetCcPointAtItsValue",
                          [] (Processor&, hostkit::ProcessBlock& b) { b.inputChanges.add (kTargetCc, 5, cc (11)); },
                          true},
        RampInterruption {"TargetCcPointNearItsValue",
                          [] (Processor&, hostkit::ProcessBlock& b) { b.inputChanges.add (kTargetCc, 5, 11.3 / 127); },
                          true},
        RampInterruption {"StepPointAtItsValue",
                          [] (Processor&, hostkit::ProcessBlock& b) { b.inputChanges.add (kStep, 5, 0.0); }, true},
        RampInterruption {"TargetCcPointForAnotherController",
                          [] (Processor&, hostkit::ProcessBlock& b) { b.inputChanges.add (kTargetCc, 5, cc (12)); },
                          false}),
    [] (const ::testing::TestParamInfo<RampInterruption>& info) { return std::string (info.param.name); });

/** A processor state the host hands to both halves. */
struct StateCase
{
	const char* name;
	std::vector<unsigned char> bytes;
};

std::vector<unsigned char> stateWithLeadingUnknowns (std::uint32_t unknowns)
{
	std::vector<unsigned char> bytes;
	testsupport::appendU32 (bytes, 0x5a454b53);
	testsupport::appendU32 (bytes, 1);
	testsupport::appendU32 (bytes, unknowns + 1);
	for (std::uint32_t i = 0; i < unknowns; ++i)
	{
		testsupport::appendU32 (bytes, 555);
		testsupport::appendDouble (bytes, 0.25);
	}
	testsupport::appendU32 (bytes, kInterval);
	testsupport::appendDouble (bytes, 0.5);
	return bytes;
}

void PrintTo (const StateCase& c, std::ostream* os)
{
	*os << c.name;
}

class SharedStates : public ::testing::TestWithParam<StateCase>
{
};

TEST_P (SharedStates, BothHalvesApplyTheSameRecords)
{
	Processor processor;
	IPtr<IEditController> controller = createController ();
	testsupport::TestStream forProcessor (GetParam ().bytes);
	testsupport::TestStream forController (GetParam ().bytes);
	ASSERT_EQ (processor.component->setState (&forProcessor), kResultOk);
	ASSERT_EQ (controller->setComponentState (&forController), kResultOk);

	MemoryStream saved;
	ASSERT_EQ (processor.component->getState (&saved), kResultOk);
	ASSERT_EQ (saved.getSize (), 48); // three records
	const auto* bytes = reinterpret_cast<const unsigned char*> (saved.getData ());
	for (std::size_t i = 0; i < 3; ++i)
	{
		const unsigned char* record = bytes + 12 + 12 * i;
		const ParamID id = record[0] | record[1] << 8 | record[2] << 16 | static_cast<ParamID> (record[3]) << 24;
		double value = 0;
		std::memcpy (&value, record + 4, sizeof value);
		EXPECT_EQ (controller->getParamNormalized (id), value) << "parameter " << id;
	}
	// Hidden parameters are never part of a state, on either side.
	EXPECT_EQ (controller->getParamNormalized (thruId (11, 0)), 0.0);
	EXPECT_EQ (controller->getParamNormalized (thruId (129, 0)), 0.5);
}

INSTANTIATE_TEST_SUITE_P (
    States, SharedStates,
    ::testing::Values (
        StateCase {"IntervalAfter127Unknowns", stateWithLeadingUnknowns (127)},
        StateCase {"IntervalAfter128Unknowns", stateWithLeadingUnknowns (128)},
        StateCase {"IntervalAfter1500Unknowns", stateWithLeadingUnknowns (1500)},
        StateCase {"HiddenParameters",
                   testsupport::processorState (
                       4, {{thruId (11, 0), 0.7}, {thruId (129, 0), 0.1}, {0x10000, 0.3}, {kInterval, 0.5}})},
        StateCase {"ValuesOutsideTheRange",
                   testsupport::processorState (3, {{kInterval, 1.5}, {kStep, -0.5}, {kTargetCc, 0.5}})}),
    [] (const ::testing::TestParamInfo<StateCase>& info) { return std::string (info.param.name); });

TEST (CcMapMessages, RowsForProductParametersAreRefused)
{
	Processor p;
	FUnknownPtr<IConnectionPoint> point (p.component);
	ASSERT_TRUE (point);
	// One row that would route "Interval" to CC 7 on channel 1.
	const unsigned char row[8] = {kInterval, 0, 0, 0, 0, 0, 7, 0};
	IPtr<HostMessage> message = owned (new HostMessage);
	message->setMessageID ("zek.cc.map");
	message->getAttributes ()->setBinary ("rows", row, sizeof row);
	ASSERT_EQ (point->notify (message), kResultOk);

	hostkit::ProcessBlock block (64);
	ProcessData& data = block.prepare (64);
	block.inputChanges.add (kInterval, 0, 0.1);
	ASSERT_EQ (p.audio->process (data), kResultOk);
	EXPECT_TRUE (block.outputEvents.all ().empty ()) << "Interval's automation came out as MIDI";

	// And "Interval" took the value: it is what the processor now saves.
	MemoryStream saved;
	ASSERT_EQ (p.component->getState (&saved), kResultOk);
	double interval = 0;
	std::memcpy (&interval, reinterpret_cast<const char*> (saved.getData ()) + 28, sizeof interval);
	EXPECT_DOUBLE_EQ (interval, 0.1);
}

} // namespace
