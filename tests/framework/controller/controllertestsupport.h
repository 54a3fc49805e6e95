// Host-side stand-ins for the controller tests: a component handler that records
// restart requests, a peer that records the messages it is sent, and the SDK's
// host application as the context that hands out messages.
#pragma once

#include "source/framework/protocol/ccmapmessage.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zek {
inline bool operator== (const CcMapRow& a, const CcMapRow& b)
{
	return a.paramId == b.paramId && a.channel == b.channel && a.reserved == b.reserved && a.controller == b.controller;
}
std::ostream& operator<< (std::ostream& os, const CcMapRow& row);
} // namespace zek

namespace controllertest {

using Bytes = std::vector<unsigned char>;

class RecordingHandler final : public Steinberg::Vst::IComponentHandler
{
public:
	std::vector<Steinberg::int32> restarts;
	/** Runs inside restartComponent, before it returns; may re-enter the controller. */
	std::function<void ()> duringRestart;
	/** Shared with a peer: 'r' for each restart request. */
	std::string* log = nullptr;

	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue) override
	{
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }
};

/** What the controller's peer saw: one entry per message, with its CC-map rows decoded. */
struct ReceivedMessage
{
	std::string id;
	bool hadRows = false;
	std::vector<zek::CcMapRow> rows;
};

class RecordingPeer final : public Steinberg::Vst::IConnectionPoint
{
public:
	std::vector<ReceivedMessage> messages;
	/** Shared with a handler: 'm' for each message, so the order of sends and restarts shows. */
	std::string* log = nullptr;

	Steinberg::tresult PLUGIN_API connect (Steinberg::Vst::IConnectionPoint*) override { return Steinberg::kResultOk; }
	Steinberg::tresult PLUGIN_API disconnect (Steinberg::Vst::IConnectionPoint*) override
	{
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }
};

/** The SDK's host application, which hands out messages and attribute lists. */
Steinberg::FUnknown* hostContext ();

/** A controller state block with the given tag, version bytes and scale. */
Bytes controllerState (double scale, const char* tag = "ZEKV", std::uint32_t version = 1);

} // namespace controllertest
