#include "ccmaprows.h"

#include "testattributes.h"
#include "testmessage.h"

namespace testsupport {

std::vector<unsigned char> ccMapBytes (const std::vector<CcMapRowBytes>& rows)
{
	std::vector<unsigned char> bytes;
	for (const CcMapRowBytes& row : rows)
	{
		for (int shift = 0; shift < 32; shift += 8)
			bytes.push_back (static_cast<unsigned char> (row.paramId >> shift));
		bytes.push_back (row.channel);
		bytes.push_back (row.reserved);
		bytes.push_back (static_cast<unsigned char> (row.controller));
		bytes.push_back (static_cast<unsigned char> (row.controller >> 8));
	}
	return bytes;
}

Steinberg::tresult sendCcMap (Steinberg::Vst::IConnectionPoint& peer, const std::vector<unsigned char>& rows)
{
	TestAttributeList attributes;
	attributes.setBinary ("rows", rows.data (), static_cast<Steinberg::uint32> (rows.size ()));
	StubMessage message ("zek.cc.map", &attributes);
	return peer.notify (&message);
}

} // namespace testsupport
