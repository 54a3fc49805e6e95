// Event lists and parameter changes of a host that cannot be trusted: counts that
// say more or less than the list holds (even negative ones), fetches that fail
// past the real end, and an output list that stops taking events.
#pragma once

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace fuzz {

class HostileEventList final : public Steinberg::Vst::IEventList
{
public:
	std::vector<Steinberg::Vst::Event> events;
	/** What getEventCount reports. */
	Steinberg::int32 claimedCount = 0;
	/** addEvent refuses once this many events are in. */
	std::size_t capacity = SIZE_MAX;

	Steinberg::int32 PLUGIN_API getEventCount () override { return claimedCount; }
	Steinberg::tresult PLUGIN_API getEvent (Steinberg::int32 index, Steinberg::Vst::Event& e) override;
	Steinberg::tresult PLUGIN_API addEvent (Steinberg::Vst::Event& e) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }
};

class HostileParamQueue final : public Steinberg::Vst::IParamValueQueue
{
public:
	struct Point
	{
		Steinberg::int32 offset;
		Steinberg::Vst::ParamValue value;
	};

	explicit HostileParamQueue (Steinberg::Vst::ParamID id) : id (id) {}

	Steinberg::Vst::ParamID id;
	std::vector<Point> points;
	/** What getPointCount reports. */
	Steinberg::int32 claimedCount = 0;

	Steinberg::Vst::ParamID PLUGIN_API getParameterId () override { return id; }
	Steinberg::int32 PLUGIN_API getPointCount () override { return claimedCount; }
	Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& sampleOffset,
	                                        Steinberg::Vst::ParamValue& value) override;
	Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
	                                        Steinberg::int32& index) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }
};

class HostileParameterChanges final : public Steinberg::Vst::IParameterChanges
{
public:
	std::deque<HostileParamQueue> queues; // queues handed out stay where they are
	/** What getParameterCount reports. */
	Steinberg::int32 claimedCount = 0;

	Steinberg::int32 PLUGIN_API getParameterCount () override { return claimedCount; }
	Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override;
	Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData (const Steinberg::Vst::ParamID& id,
	                                                               Steinberg::int32& index) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

	/** True when every count says what its list holds. */
	bool honest () const;
};

} // namespace fuzz
