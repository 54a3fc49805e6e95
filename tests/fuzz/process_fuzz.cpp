// process () as a hostile host drives it: fuzz-built event lists and parameter
// queues with any IDs, counts, positions and values, any block size and sample
// rate, 64-bit blocks, and state loads, CC maps, set-ups and resets between
// blocks, even to a processor that was never initialised, set up or activated. Every block must answer kResultOk, pass the audio through untouched and
// send only well-formed MIDI at positions inside the block, in order; notes must
// leave exactly as they came in.
//
// Three processors run the same plan. Two of them get a change that must change
// nothing: one saves and restores its own state before every block, the other
// gets a point for "Target CC" at the value it already has. Their output must be
// the same as the first one's, block by block.
#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "fuzzmodule.h"
#include "fuzzvalues.h"
#include "processplan.h"
#include "processrun.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Steinberg;
using fuzz::BlockPlan;
using fuzz::Run;
using fuzz::SeenEvent;
using fuzz::Step;

namespace {

constexpr int32 kDrainBlock = 4096;
constexpr int32 kMaxDrainBlocks = 16;

BlockPlan drainBlock ()
{
	BlockPlan block;
	block.numSamples = kDrainBlock;
	return block;
}

int32 drainBlocks (double sampleRate)
{
	// A quarter of a second covers two steps at the longest interval.
	if (!(sampleRate > 0.0))
		return 1;
	const double blocks = std::ceil (sampleRate * 0.25 / kDrainBlock);
	return blocks >= kMaxDrainBlocks ? kMaxDrainBlocks : std::max (1, static_cast<int32> (blocks));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
	fuzz::FuzzInput in (data, size);
	double sampleRate = fuzz::takeSampleRate (in);
	const int32 maxBlock = in.take<int32> ();
	const std::uint8_t skipped = in.byte () & (fuzz::kSkipInitialize | fuzz::kSkipSetup | fuzz::kSkipActivation);
	const std::vector<Step> plan = fuzz::takePlan (in);

	static Run runs[] = {Run (Run::Variant::AsPlanned), Run (Run::Variant::OwnStateBeforeEachBlock),
	                     Run (Run::Variant::TargetCcPointAtItsValue)};
	for (Run& run : runs)
		run.start (sampleRate, maxBlock, skipped);
	const auto blockOnAll = [&] (const BlockPlan& block) {
		const std::vector<SeenEvent> expected = runs[0].block (block);
		FUZZ_CHECK (runs[1].block (block) == expected);
		FUZZ_CHECK (runs[2].block (block) == expected);
	};
	for (const Step& step : plan)
	{
		switch (step.kind)
		{
			case Step::Kind::Block: blockOnAll (step.block); break;
			case Step::Kind::LoadState:
				for (Run& run : runs)
					run.loadState (step.bytes);
				break;
			case Step::Kind::CcMap:
				for (Run& run : runs)
					run.ccMap (step.bytes);
				break;
			case Step::Kind::Setup:
				sampleRate = step.sampleRate;
				for (Run& run : runs)
					run.setup (step.sampleRate);
				break;
			case Step::Kind::Reset:
				for (Run& run : runs)
					run.reset ();
				break;
		}
	}
	// Long enough for a running ramp to take further steps, where a lost ramp shows.
	for (int32 i = drainBlocks (sampleRate); i > 0; --i)
		blockOnAll (drainBlock ());
	for (Run& run : runs)
		run.stop ();
	return 0;
}
