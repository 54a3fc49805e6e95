// Whole scenarios through the built bundle, driven as a host drives a processor.
#include "moduletestsupport.h"

#include "public.sdk/source/common/memorystream.h"

#include <cmath>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;
using moduletest::cc;
using moduletest::eventAt;
using moduletest::kCcOut;
using moduletest::kStepSamples;
using moduletest::paramAt;
using moduletest::Processor;
using moduletest::runBlocks;
using moduletest::thruId;
using moduletest::TimedEvent;

namespace {

TimedEvent ccOut (std::int64_t at, int channel, int controller, int value)
{
	return {at, kCcOut, channel, controller, value};
}

/** The ramp the smoother sends from `from` to `to`, one value per step, first step at `start` + 144. */
std::vector<TimedEvent> ramp (std::int64_t start, int from, int to)
{
	std::vector<TimedEvent> steps;
	const int direction = to > from ? 1 : -1;
	std::int64_t at = start;
	for (int v = from + direction; direction > 0 ? v <= to : v >= to; v += direction)
		steps.push_back (ccOut (at += kStepSamples, 0, 11, v));
	return steps;
}

std::vector<TimedEvent> concat (std::initializer_list<std::vector<TimedEvent>> parts)
{
	std::vector<TimedEvent> all;
	for (const auto& part : parts)
		all.insert (all.end (), part.begin (), part.end ());
	return all;
}

} // namespace

class BlockSizes : public ::testing::TestWithParam<int32>
{
};

TEST_P (BlockSizes, SteppedInputOnChannelOneBecomesARampAtAbsolutePositions)
{
	Processor p;
	const std::vector<moduletest::TimedInput> inputs = {
	    paramAt (100, thruId (11, 0), cc (20)),  // first value: sent at once
	    paramAt (1000, thruId (11, 0), cc (25)), // up five steps
	    paramAt (3000, thruId (11, 0), cc (15)), // down ten steps
	};
	const auto out = runBlocks (*p.audio, inputs, 6000, GetParam ());
	EXPECT_EQ (out, concat ({{ccOut (100, 0, 11, 20)}, ramp (1000, 20, 25), ramp (3000, 25, 15)}));
}

TEST_P (BlockSizes, ChannelTwoJumpsAtOnceAsChannelOneAndStopsTheRamp)
{
	Processor p;
	const std::vector<moduletest::TimedInput> inputs = {
	    paramAt (0, thruId (11, 0), cc (0)), paramAt (500, thruId (11, 0), cc (100)), // a long ramp up
	    paramAt (1000, thruId (11, 1), cc (64)),                                      // channel 2 cuts in
	};
	const auto out = runBlocks (*p.audio, inputs, 4000, GetParam ());
	const auto rising = ramp (500, 0, 3); // steps at 644, 788, 932
	EXPECT_EQ (out, concat ({{ccOut (0, 0, 11, 0)}, rising, {ccOut (1000, 0, 11, 64)}}));
}

TEST_P (BlockSizes, EverythingElsePassesUnchanged)
{
	Processor p;
	const std::vector<moduletest::TimedInput> inputs = {
	    eventAt (10, hostkit::noteOn (0, 0, 60, 100 / 127.0f)),
	    paramAt (20, thruId (11, 2), cc (77)),  // target controller on channel 3
	    paramAt (30, thruId (7, 0), cc (90)),   // another controller on channel 1
	    paramAt (40, thruId (1, 1), cc (5)),    // another controller on channel 2
	    paramAt (50, thruId (129, 0), 1.0),     // pitch bend, top
	    paramAt (60, thruId (128, 1), cc (33)), // channel pressure
	    eventAt (900, hostkit::noteOff (0, 0, 60, 0.0f)),
	};
	const auto out = runBlocks (*p.audio, inputs, 1200, GetParam ());
	const std::vector<TimedEvent> expected = {
	    {10, Event::kNoteOnEvent, 0, 60, 100},
	    ccOut (20, 2, 11, 77),
	    ccOut (30, 0, 7, 90),
	    ccOut (40, 1, 1, 5),
	    ccOut (50, 0, 129, 127),
	    ccOut (60, 1, 128, 33),
	    {900, Event::kNoteOffEvent, 0, 60, 0},
	};
	EXPECT_EQ (out, expected);
}

INSTANTIATE_TEST_SUITE_P (HostBlocks, BlockSizes, ::testing::Values (32, 512, 1000, 1));

TEST (ProcessorModule, PitchBendLeavesSplitIntoTwoSevenBitHalves)
{
	Processor p;
	hostkit::ProcessBlock block (64);
	ProcessData& data = block.prepare (64);
	block.inputChanges.add (thruId (129, 15), 5, 0.5);
	p.audio->process (data);
	ASSERT_EQ (block.outputEvents.all ().size (), 1u);
	const Event& e = block.outputEvents.all ()[0];
	EXPECT_EQ (e.type, kCcOut);
	EXPECT_EQ (e.midiCCOut.controlNumber, 129);
	EXPECT_EQ (e.midiCCOut.channel, 15);
	EXPECT_EQ ((e.midiCCOut.value2 << 7) | e.midiCCOut.value, 8192);
}

TEST (ProcessorModule, RestoredStateWithAnotherTargetResetsTheSmoother)
{
	Processor p;
	MemoryStream saved; // "Target CC" 11
	ASSERT_EQ (p.component->getState (&saved), kResultOk);

	hostkit::ProcessBlock block (512);
	ProcessData& first = block.prepare (512);
	block.inputChanges.add (100, 0, cc (12));
	block.inputChanges.add (thruId (12, 0), 0, cc (0));
	block.inputChanges.add (thruId (12, 0), 10, cc (120));
	p.audio->process (first); // value 0 at once, then a ramp toward 120

	saved.seek (0, IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (p.component->setState (&saved), kResultOk);

	// The ramp is gone, and the next channel-1 value of the new target passes at once.
	ProcessData& second = block.prepare (512);
	block.inputChanges.add (thruId (11, 0), 300, cc (90));
	p.audio->process (second);
	const auto& out = block.outputEvents.all ();
	ASSERT_EQ (out.size (), 1u);
	EXPECT_EQ (out[0].sampleOffset, 300);
	EXPECT_EQ (out[0].midiCCOut.controlNumber, 11);
	EXPECT_EQ (out[0].midiCCOut.value, 90);
}

TEST (ProcessorModule, StateOfAFreshProcessorIsItsThreeDefaults)
{
	Processor p;
	MemoryStream stream;
	ASSERT_EQ (p.component->getState (&stream), kResultOk);
	int64 size = 0;
	stream.seek (0, IBStream::kIBSeekEnd, &size);
	ASSERT_EQ (size, 48);
	const auto* bytes = reinterpret_cast<const unsigned char*> (stream.getData ());
	EXPECT_EQ (std::string (reinterpret_cast<const char*> (bytes), 4), "SKEZ");
	EXPECT_EQ (bytes[4], 1);
	EXPECT_EQ (bytes[8], 3);
	EXPECT_EQ (bytes[12], 100);
	EXPECT_EQ (bytes[24], 101);
	EXPECT_EQ (bytes[36], 102);
}

TEST (ProcessorModule, ChangedParametersSurviveAStateRoundTrip)
{
	MemoryStream stream;
	{
		Processor p;
		hostkit::ProcessBlock block (16);
		ProcessData& data = block.prepare (16);
		block.inputChanges.add (101, 0, 0.5); // Interval 50 ms
		block.inputChanges.add (102, 0, 1.0); // Step 5
		p.audio->process (data);
		ASSERT_EQ (p.component->getState (&stream), kResultOk);
	}
	Processor restored;
	stream.seek (0, IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (restored.component->setState (&stream), kResultOk);
	MemoryStream again;
	ASSERT_EQ (restored.component->getState (&again), kResultOk);
	ASSERT_EQ (again.getSize (), stream.getSize ());
	EXPECT_EQ (std::memcmp (again.getData (), stream.getData (), static_cast<size_t> (stream.getSize ())), 0);
}

TEST (ProcessorModule, BusesAndRequirementsAreWhatHostsAskFor)
{
	Processor p;
	EXPECT_EQ (p.component->getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (p.component->getBusCount (kAudio, kOutput), 1);
	EXPECT_EQ (p.component->getBusCount (kEvent, kInput), 1);
	EXPECT_EQ (p.component->getBusCount (kEvent, kOutput), 1);
	BusInfo info {};
	ASSERT_EQ (p.component->getBusInfo (kEvent, kOutput, 0, info), kResultTrue);
	EXPECT_EQ (info.channelCount, 16);
	EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (info.name)), u"MIDI Out");
	FUnknownPtr<IProcessContextRequirements> requirements (p.component);
	ASSERT_TRUE (requirements);
	EXPECT_EQ (requirements->getProcessContextRequirements (), 0x4c0u);
	EXPECT_EQ (p.audio->canProcessSampleSize (kSample64), kResultFalse);
	EXPECT_EQ (p.audio->canProcessSampleSize (kSample32), kResultTrue);

	SpeakerArrangement mono = SpeakerArr::kMono;
	SpeakerArrangement stereo = SpeakerArr::kStereo;
	EXPECT_EQ (p.audio->setBusArrangements (&mono, 1, &stereo, 1), kResultFalse);
	EXPECT_EQ (p.audio->setBusArrangements (&stereo, 1, &stereo, 1), kResultTrue);
	TUID controller {};
	EXPECT_EQ (p.component->getControllerClassId (controller), kResultTrue);
	EXPECT_EQ (static_cast<unsigned char> (controller[15]), 0x02);
}

TEST (ProcessorModule, AudioPassesThroughWithItsSilenceFlags)
{
	Processor p;
	hostkit::ProcessBlock block (64);
	ProcessData& data = block.prepare (64);
	for (int i = 0; i < 64; ++i)
		block.input[1][static_cast<size_t> (i)] = 0.25f * static_cast<float> (i % 4);
	data.inputs[0].silenceFlags = 0b01;
	p.audio->process (data);
	EXPECT_EQ (block.output[1], block.input[1]);
	EXPECT_EQ (data.outputs[0].silenceFlags, 0b01u);
}

TEST (ProcessorModule, SurvivesTheOddBlocksHostsSend)
{
	Processor p;
	hostkit::ProcessBlock block (256);

	// Parameter flush: no samples, no buffers.
	ProcessData& flush = block.prepare (0);
	flush.inputs = nullptr;
	flush.outputs = nullptr;
	flush.numInputs = flush.numOutputs = 0;
	block.inputChanges.add (thruId (11, 0), 0, cc (10));
	block.inputChanges.add (102, 0, 1.0);
	EXPECT_EQ (p.audio->process (flush), kResultOk);
	EXPECT_TRUE (block.outputEvents.all ().empty ());

	// Samples but no buffer arrays and no event lists.
	hostkit::ProcessBlock bare (256);
	ProcessData& noBuffers = bare.prepare (256);
	noBuffers.inputs = nullptr;
	noBuffers.outputs = nullptr;
	noBuffers.inputEvents = nullptr;
	noBuffers.outputEvents = nullptr;
	noBuffers.inputParameterChanges = nullptr;
	EXPECT_EQ (p.audio->process (noBuffers), kResultOk);

	// Zero channels and a negative length.
	hostkit::ProcessBlock narrow (256);
	ProcessData& odd = narrow.prepare (-5);
	odd.outputs[0].numChannels = 0;
	EXPECT_EQ (p.audio->process (odd), kResultOk);

	// A 64-bit block anyway: silence.
	double left[8] = {1, 1, 1, 1, 1, 1, 1, 1};
	double right[8] = {1, 1, 1, 1, 1, 1, 1, 1};
	double* channels[2] = {left, right};
	AudioBusBuffers out;
	out.numChannels = 2;
	out.channelBuffers64 = channels;
	hostkit::ProcessBlock wideBlock (8);
	ProcessData wide = wideBlock.prepare (8);
	wide.symbolicSampleSize = kSample64;
	wide.outputs = &out;
	wide.inputs = nullptr;
	wide.numInputs = 0;
	EXPECT_EQ (p.audio->process (wide), kResultOk);
	EXPECT_EQ (left[7], 0.0);
	EXPECT_EQ (out.silenceFlags, 0b11u);
}

TEST (ProcessorModule, KeepsItsRampWhenBlocksComeFromAnotherThread)
{
	Processor p;
	const std::vector<moduletest::TimedInput> inputs = {
	    paramAt (0, thruId (11, 0), cc (40)),
	    paramAt (100, thruId (11, 0), cc (44)),
	};
	std::vector<TimedEvent> out;
	std::thread audioThread ([&] { out = runBlocks (*p.audio, inputs, 2000, 128); });
	audioThread.join ();
	EXPECT_EQ (out, concat ({{ccOut (0, 0, 11, 40)}, ramp (100, 40, 44)}));
}

TEST (ProcessorModule, LifecycleCallsInOddOrdersStaySafe)
{
	Processor p;
	EXPECT_EQ (p.component->initialize (nullptr), kResultFalse); // already initialised
	EXPECT_EQ (p.component->getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (p.component->setActive (true), kResultOk);
	EXPECT_EQ (p.component->setActive (true), kResultOk);
	EXPECT_EQ (p.audio->setProcessing (true), kNotImplemented);
	EXPECT_EQ (p.component->terminate (), kResultOk);
	EXPECT_EQ (p.component->getBusCount (kAudio, kInput), 0);
	EXPECT_EQ (p.component->terminate (), kResultOk);
	EXPECT_EQ (p.component->initialize (nullptr), kResultOk);
	EXPECT_EQ (p.component->getBusCount (kEvent, kOutput), 1);

	// Setup without activation, then blocks: the smoother works from construction on.
	ProcessSetup setup {kRealtime, kSample32, 512, 96000.0};
	EXPECT_EQ (p.audio->setupProcessing (setup), kResultOk);
	ProcessSetup wide {kRealtime, kSample64, 512, 44100.0};
	EXPECT_EQ (p.audio->setupProcessing (wide), kResultFalse);
	const auto out =
	    runBlocks (*p.audio, {paramAt (0, thruId (11, 0), cc (5)), paramAt (1, thruId (11, 0), cc (6))}, 2000, 256);
	// 3 ms at 96 kHz (the 44.1 kHz setup was refused).
	EXPECT_EQ (out, (std::vector<TimedEvent> {ccOut (0, 0, 11, 5), ccOut (1 + 288, 0, 11, 6)}));
}
