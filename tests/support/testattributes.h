// An attribute list as hosts keep one: typed entries by name, where a string is
// handed out like the SDK's own host list does it, as many bytes as the caller's
// buffer takes and no terminator when the string is longer. Unlike that list it
// answers a query of the wrong type with kResultFalse and keeps empty binaries
// without losing them.
#pragma once

#include "pluginterfaces/vst/ivstattributes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

class TestAttributeList final : public Steinberg::Vst::IAttributeList
{
public:
	Steinberg::tresult PLUGIN_API setInt (AttrID id, Steinberg::int64 value) override;
	Steinberg::tresult PLUGIN_API getInt (AttrID id, Steinberg::int64& value) override;
	Steinberg::tresult PLUGIN_API setFloat (AttrID id, double value) override;
	Steinberg::tresult PLUGIN_API getFloat (AttrID id, double& value) override;
	Steinberg::tresult PLUGIN_API setString (AttrID id, const Steinberg::Vst::TChar* string) override;
	Steinberg::tresult PLUGIN_API getString (AttrID id, Steinberg::Vst::TChar* string,
	                                         Steinberg::uint32 sizeInBytes) override;
	Steinberg::tresult PLUGIN_API setBinary (AttrID id, const void* data, Steinberg::uint32 sizeInBytes) override;
	Steinberg::tresult PLUGIN_API getBinary (AttrID id, const void*& data, Steinberg::uint32& sizeInBytes) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	struct Attribute
	{
		enum class Kind
		{
			Int,
			Float,
			String,
			Binary
		} kind;
		Steinberg::int64 intValue = 0;
		double floatValue = 0.0;
		std::u16string text; ///< with its terminator
		std::vector<unsigned char> bytes;
	};
	const Attribute* find (AttrID id, Attribute::Kind kind) const;

	std::map<std::string, Attribute> attributes;
};

} // namespace testsupport
