// A connection-point message as a faulty peer may send one: its ID and its
// attribute list (or none) are whatever the test gives. It lives on the stack.
#pragma once

#include "pluginterfaces/vst/ivstmessage.h"

namespace testsupport {

class StubMessage final : public Steinberg::Vst::IMessage
{
public:
	StubMessage (const char* id, Steinberg::Vst::IAttributeList* attributes) : id (id), attributes (attributes) {}

	const char* PLUGIN_API getMessageID () override { return id; }
	void PLUGIN_API setMessageID (const char*) override {}
	Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes () override { return attributes; }
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** obj) override
	{
		*obj = nullptr;
		return Steinberg::kNoInterface;
	}
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	const char* id;
	Steinberg::Vst::IAttributeList* attributes;
};

} // namespace testsupport
