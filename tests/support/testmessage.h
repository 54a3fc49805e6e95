// A connection-point message as a host builds one: any ID or none, and an
// attribute list or none at all.
#pragma once

#include "testattributes.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class TestMessage final : public Steinberg::Vst::IMessage
{
public:
	/** Without attributes, getAttributes answers null. */
	explicit TestMessage (bool withAttributes = true) : hasAttributes (withAttributes) {}

	const char* PLUGIN_API getMessageID () override { return hasId ? id.c_str () : nullptr; }
	void PLUGIN_API setMessageID (const char* messageId) override;
	Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes () override
	{
		return hasAttributes ? &attributes : nullptr;
	}

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	std::string id;
	bool hasId = false;
	bool hasAttributes;
	TestAttributeList attributes;
};

/** One row of a CC map as a host may send it, sane or not. */
struct CcMapRowBytes
{
	std::uint32_t paramId;
	std::uint8_t channel;
	std::uint8_t reserved;
	std::uint16_t controller;
};
/** The bytes of a CC map's "rows" attribute: each row little-endian, back to back. */
std::vector<unsigned char> ccMapBytes (const std::vector<CcMapRowBytes>& rows);

} // namespace testsupport
