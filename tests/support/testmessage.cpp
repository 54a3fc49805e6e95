#include "testmessage.h"

#include "hostkit/queryanswer.h"

namespace testsupport {

using namespace Steinberg;
using namespace Steinberg::Vst;

void PLUGIN_API TestMessage::setMessageID (const char* messageId)
{
	hasId = messageId != nullptr;
	id = messageId ? messageId : "";
}

tresult PLUGIN_API TestMessage::queryInterface (const TUID iid, void** obj)
{
	return hostkit::answerQuery<IMessage> (this, iid, obj);
}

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

} // namespace testsupport
