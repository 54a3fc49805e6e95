// The CC-map hand-over under concurrency: one thread stages maps as fast as it
// can while another runs blocks. Every map a block adopts must be one that was
// staged, complete and unmixed, and staging must answer at once rather than wait.
#include "source/framework/processor/eventpipeline.h"
#include "source/framework/protocol/hiddenparams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr std::uint32_t kGenerations = 20000;

// Map k: 2 + k % 127 rows for the catch IDs in order. Rows 0 and 1 carry k in
// their controllers (base 130) and row 0 the rest of it in its channel; every
// row carries something of k, so a mix of two maps cannot pass as either.
std::size_t rowCount (std::uint32_t k)
{
	return 2 + k % 127;
}

zek::CcMapRow rowOf (std::uint32_t k, std::size_t i)
{
	const auto paramId = zek::kCatchParamBase + static_cast<std::uint32_t> (i);
	switch (i)
	{
		case 0: return {paramId, static_cast<std::uint8_t> (k / (130 * 130)), 0, static_cast<std::uint16_t> (k % 130)};
		case 1: return {paramId, static_cast<std::uint8_t> (k % 16), 0, static_cast<std::uint16_t> (k / 130 % 130)};
		default:
			return {paramId, static_cast<std::uint8_t> ((k + i) % 16), 0,
			        static_cast<std::uint16_t> ((k * 7 + i) % 130)};
	}
}

void buildMap (std::uint32_t k, zek::CcMapRow* rows)
{
	for (std::size_t i = 0; i < rowCount (k); ++i)
		rows[i] = rowOf (k, i);
}

/** The generation of a whole map, or -1 when it is not exactly one staged map. */
std::int64_t generationOf (const zek::CcMapTable& map)
{
	if (map.count == 0)
		return 0;
	if (map.count < 2)
		return -1;
	const std::uint32_t k = map.rows[0].controller + 130u * map.rows[1].controller + 130u * 130u * map.rows[0].channel;
	if (k == 0 || map.count != rowCount (k))
		return -1;
	for (std::size_t i = 0; i < map.count; ++i)
	{
		const zek::CcMapRow expected = rowOf (k, i);
		const zek::CcMapRow& row = map.rows[i];
		if (row.paramId != expected.paramId || row.channel != expected.channel || row.controller != expected.controller)
			return -1;
	}
	return k;
}

class NoDispatch final : public zek::IParamDispatcher
{
public:
	void paramChanged (std::uint32_t, double, std::int32_t) noexcept override {}
	void resettingParamChanged (std::uint32_t, double, std::int32_t) noexcept override {}
	void triggerFired (std::uint32_t, std::int32_t) noexcept override {}
	void blockParamChanged (std::uint32_t, double) noexcept override {}
};

struct AudioSide
{
	zek::EventPipeline pipeline;
	zek::ParamRegistry registry;
	NoDispatch dispatcher;
	ProcessData data {};

	AudioSide () { data.numSamples = 64; }

	std::int64_t runBlock ()
	{
		pipeline.gatherBlock (data, registry, dispatcher);
		const std::int64_t generation = generationOf (pipeline.ccMap ().activeMap ());
		pipeline.finishBlock (data);
		return generation;
	}
};

TEST (CcMapHandover, BlocksAdoptOnlyWholeStagedMapsWhileStagingRuns)
{
	auto audio = std::make_unique<AudioSide> ();
	std::vector<char> stagedOk (kGenerations + 1, 0);
	std::atomic<bool> stagingDone {false};

	std::thread stager ([&] {
		zek::CcMapRow rows[zek::kMaxCcMapRows];
		for (std::uint32_t k = 1; k <= kGenerations; ++k)
		{
			buildMap (k, rows);
			// One try per map: a refusal is an answer, and the next map follows at once.
			const bool ok = audio->pipeline.ccMap ().stageCcMap (rows, rowCount (k));
			stagedOk[k] = ok;
		}
		stagingDone.store (true, std::memory_order_release);
	});

	std::vector<std::int64_t> adopted;
	adopted.reserve (1 << 16);
	while (!stagingDone.load (std::memory_order_acquire))
		adopted.push_back (audio->runBlock ());
	stager.join ();
	adopted.push_back (audio->runBlock ()); // takes whatever was staged last

	std::int64_t previous = 0;
	for (const std::int64_t generation : adopted)
	{
		ASSERT_NE (generation, -1) << "a block saw a mixed or partial map";
		ASSERT_GE (generation, previous) << "an older map came back";
		if (generation > 0)
		{
			ASSERT_TRUE (stagedOk[static_cast<std::size_t> (generation)]) << generation << " was never staged";
		}
		previous = generation;
	}

	std::uint32_t lastStaged = kGenerations;
	while (lastStaged > 0 && !stagedOk[lastStaged])
		--lastStaged;
	EXPECT_GT (lastStaged, 0u);
	EXPECT_EQ (adopted.back (), lastStaged);
}

TEST (CcMapHandover, StagingTwiceBeforeABlockKeepsOnlyTheSecond)
{
	AudioSide audio;
	zek::CcMapRow rows[zek::kMaxCcMapRows];
	buildMap (3, rows);
	ASSERT_TRUE (audio.pipeline.ccMap ().stageCcMap (rows, rowCount (3)));
	buildMap (9, rows);
	ASSERT_TRUE (audio.pipeline.ccMap ().stageCcMap (rows, rowCount (9)));
	EXPECT_EQ (audio.runBlock (), 9);
	EXPECT_EQ (audio.runBlock (), 9);
	ASSERT_TRUE (audio.pipeline.ccMap ().stageCcMap (nullptr, 0));
	EXPECT_EQ (audio.runBlock (), 0);
}

} // namespace
