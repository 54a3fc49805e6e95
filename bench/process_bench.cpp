// Cost of one process () call against the floor of copying the same audio.
#include "source/framework/protocol/hiddenparams.h"
#include "source/plugin/lumbraprocessor.h"

#include "hostkit/processbuffers.h"

#include <benchmark/benchmark.h>

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;
using qen::lumbra::LumbraProcessor;

namespace {

constexpr int32 kMaxBlock = 4096;

struct Rig
{
	Rig ()
	{
		processor->initialize (nullptr);
		ProcessSetup setup {kRealtime, kSample32, kMaxBlock, 48000.0};
		processor->setupProcessing (setup);
		processor->setActive (true);
	}
	~Rig () { processor->terminate (); }

	/** Processes a block whose inputs are already in place; only the output is cleared. */
	void process (hostkit::ProcessBlock& block, int32 numSamples)
	{
		block.outputEvents.clear ();
		block.data.numSamples = numSamples;
		processor->process (block.data);
	}

	IPtr<LumbraProcessor> processor = owned (new LumbraProcessor);
};

hostkit::ProcessBlock& withReserve (hostkit::ProcessBlock& block)
{
	block.prepare (0);
	block.outputEvents.reserve (4096);
	return block;
}

void addTypicalInput (hostkit::ProcessBlock& block, int32 numSamples, int target)
{
	Event on = hostkit::noteOn (numSamples / 4, 0, 60, 0.8f);
	Event off = hostkit::noteOff (numSamples / 2, 0, 60, 0.0f);
	block.inputEvents.addEvent (on);
	block.inputEvents.addEvent (off);
	block.inputChanges.add (zek::thruParamId (11, 0), 1, target / 127.0);
	block.inputChanges.add (zek::thruParamId (1, 0), numSamples / 3, 0.5);
}

void BM_CopyFloor (benchmark::State& state)
{
	const auto n = static_cast<std::size_t> (state.range (0));
	std::vector<float> in[2] = {std::vector<float> (n, 0.5f), std::vector<float> (n, 0.25f)};
	std::vector<float> out[2] = {std::vector<float> (n), std::vector<float> (n)};
	for (auto _ : state)
	{
		for (int c = 0; c < 2; ++c)
			std::memcpy (out[c].data (), in[c].data (), n * sizeof (float));
		benchmark::ClobberMemory ();
	}
}
BENCHMARK (BM_CopyFloor)->Arg (32)->Arg (512);

void BM_IdleBlock (benchmark::State& state)
{
	Rig rig;
	hostkit::ProcessBlock block (kMaxBlock);
	withReserve (block);
	for (auto _ : state)
		rig.process (block, 512);
}
BENCHMARK (BM_IdleBlock);

/** A few notes and a target-controller ramp that keeps running: two inputs taken in turn. */
void BM_TypicalBlock (benchmark::State& state)
{
	const auto n = static_cast<int32> (state.range (0));
	Rig rig;
	hostkit::ProcessBlock up (kMaxBlock);
	hostkit::ProcessBlock down (kMaxBlock);
	addTypicalInput (withReserve (up), n, 127);
	addTypicalInput (withReserve (down), n, 0);
	bool rising = true;
	std::int64_t blocks = 0;
	for (auto _ : state)
	{
		// Each direction holds for a while, so most blocks see a ramp under way.
		rig.process ((++blocks / 64) % 2 ? up : down, n);
		rising = !rising;
	}
}
BENCHMARK (BM_TypicalBlock)->Arg (32)->Arg (512);

void BM_WorstBlock (benchmark::State& state)
{
	Rig rig;
	hostkit::ProcessBlock block (kMaxBlock);
	withReserve (block);
	for (int i = 0; i < 1024; ++i)
	{
		Event e = hostkit::noteOn ((i * 7919) % 512, static_cast<int16> (i % 16), static_cast<int16> (i % 128), 0.5f);
		block.inputEvents.addEvent (e);
	}
	for (int i = 0; i < 4096; ++i)
		block.inputChanges.add (zek::thruParamId (static_cast<std::uint16_t> (i % 130), static_cast<std::uint8_t> (i % 16)),
		                        (i * 31) % 512, (i % 128) / 127.0);
	for (auto _ : state)
		rig.process (block, 512);
	state.counters["block_us_at_48k"] = 512.0 / 48000.0 * 1e6;
}
BENCHMARK (BM_WorstBlock)->Unit (benchmark::kMicrosecond);

/** How the cost grows with the number of events in a block. */
void BM_EventsPerBlock (benchmark::State& state)
{
	const auto count = static_cast<int> (state.range (0));
	Rig rig;
	hostkit::ProcessBlock block (kMaxBlock);
	withReserve (block);
	for (int i = 0; i < count; ++i)
	{
		Event e = hostkit::noteOn ((i * 7919) % 4096, 0, static_cast<int16> (i % 128), 0.5f);
		block.inputEvents.addEvent (e);
	}
	for (auto _ : state)
		rig.process (block, 4096);
	state.SetComplexityN (count);
}
BENCHMARK (BM_EventsPerBlock)->RangeMultiplier (2)->Range (16, 1024)->Complexity (benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN ();
