// A fuzz input read as what a host does to a processor: blocks with their event
// lists, parameter queues and buffers, and state loads, CC maps, set-ups and
// resets between blocks.
#pragma once

#include "fuzzinput.h"
#include "hostilelists.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <cstdint>
#include <vector>

namespace fuzz {

/** The longest block a plan asks for. */
inline constexpr Steinberg::int32 kMaxBlock = 8192;

struct QueuePlan
{
	Steinberg::Vst::ParamID id;
	std::vector<HostileParamQueue::Point> points;
	Steinberg::int32 claimedPoints;
};

struct BlockPlan
{
	Steinberg::int32 numSamples = 0;
	bool sixtyFourBit = false;
	bool withInputEvents = true;
	bool withParameterChanges = true;
	bool withOutputEvents = true;
	bool withInputBus = true;
	bool withOutputBus = true;
	std::vector<Steinberg::Vst::Event> events;
	Steinberg::int32 claimedEvents = 0;
	std::vector<QueuePlan> queues;
	Steinberg::int32 claimedQueues = 0;
	std::size_t outputCapacity = SIZE_MAX;
};

struct Step
{
	enum class Kind
	{
		Block,
		LoadState,
		CcMap,
		Setup,
		Reset
	} kind;
	BlockPlan block;
	std::vector<unsigned char> bytes;
	double sampleRate = 0.0;
};

/** Steps until the input runs out. */
std::vector<Step> takePlan (FuzzInput& in);

} // namespace fuzz
