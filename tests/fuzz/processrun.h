// One processor from the built bundle and the host side of its blocks: the
// buffers, event lists and parameter changes a plan asks for, and the checks of
// what comes back. A variant adds to every block a change that must not change
// its output.
#pragma once

#include "processplan.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstring>
#include <vector>

namespace fuzz {

/** What a host can see of one output event. */
struct SeenEvent
{
	Steinberg::int32 offset;
	Steinberg::uint16 type;
	Steinberg::int32 channel;
	Steinberg::int32 key;
	Steinberg::int32 value;
	Steinberg::int32 value2;
	float level;
	bool operator== (const SeenEvent& o) const
	{
		return offset == o.offset && type == o.type && channel == o.channel && key == o.key && value == o.value &&
		       value2 == o.value2 && std::memcmp (&level, &o.level, sizeof level) == 0;
	}
};

class Run
{
public:
	enum class Variant
	{
		AsPlanned,
		OwnStateBeforeEachBlock,
		TargetCcPointAtItsValue
	};

	explicit Run (Variant variant);

	/** A new processor for each input, prepared but for the `skipped` steps
	    (SkippedPreparation); the host's buffers stay. */
	void start (double sampleRate, Steinberg::int32 maxBlock, std::uint8_t skipped);
	void stop ();

	/** Processes one block as planned, checks it, and returns what the host received. */
	std::vector<SeenEvent> block (const BlockPlan& plan);
	void loadState (const std::vector<unsigned char>& bytes);
	void ccMap (const std::vector<unsigned char>& rows);
	void setup (double sampleRate);
	void reset ();

private:
	std::vector<unsigned char> ownState ();
	void reloadOwnState ();
	void addTargetCcPoint (HostileParameterChanges& changes, Steinberg::int32 numSamples);

	Variant variant;
	std::vector<float> in32[2], out32[2];
	std::vector<double> in64[2], out64[2];
	Steinberg::IPtr<Steinberg::Vst::IComponent> component;
	Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> audio;
	Steinberg::FUnknownPtr<Steinberg::Vst::IConnectionPoint> connection;
};

} // namespace fuzz
