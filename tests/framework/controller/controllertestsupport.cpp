#include "controllertestsupport.h"

#include "source/framework/protocol/ccmapmessage.h"
#include "source/framework/protocol/littleendian.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstring>

namespace zek {
std::ostream& operator<< (std::ostream& os, const CcMapRow& row)
{
	return os << "{" << std::hex << row.paramId << std::dec << " ch " << int (row.channel) << " cc " << row.controller
	          << "}";
}
} // namespace zek

namespace controllertest {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

template <typename Interface, typename Object>
tresult answerQuery (Object* self, const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, Interface::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
	{
		*obj = static_cast<Interface*> (self);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

} // namespace

tresult PLUGIN_API RecordingHandler::restartComponent (int32 flags)
{
	restarts.push_back (flags);
	if (log)
		*log += 'r';
	if (duringRestart)
		duringRestart ();
	return kResultOk;
}

tresult PLUGIN_API RecordingHandler::queryInterface (const TUID iid, void** obj)
{
	return answerQuery<IComponentHandler> (this, iid, obj);
}

tresult PLUGIN_API RecordingPeer::notify (IMessage* message)
{
	if (!message)
		return kInvalidArgument;
	ReceivedMessage received;
	received.id = message->getMessageID () ? message->getMessageID () : "";
	const void* data = nullptr;
	uint32 size = 0;
	if (IAttributeList* attributes = message->getAttributes ();
	    attributes && attributes->getBinary (zek::kCcMapRowsAttribute, data, size) == kResultOk && data)
	{
		received.hadRows = true;
		const auto* b = static_cast<const unsigned char*> (data);
		for (uint32 i = 0; i + zek::kCcMapRowBytes <= size; i += zek::kCcMapRowBytes)
			received.rows.push_back ({zek::le::loadU32 (b + i), b[i + 4], b[i + 5], zek::le::loadU16 (b + i + 6)});
	}
	messages.push_back (std::move (received));
	if (log)
		*log += 'm';
	return kResultOk;
}

tresult PLUGIN_API RecordingPeer::queryInterface (const TUID iid, void** obj)
{
	return answerQuery<IConnectionPoint> (this, iid, obj);
}

FUnknown* hostContext ()
{
	// The SDK's host application counts no references: it lives as long as the program.
	static HostApplication host;
	return &host;
}

Bytes controllerState (double scale, const char* tag, std::uint32_t version)
{
	Bytes out (16);
	std::memcpy (out.data (), tag, 4);
	zek::le::storeU32 (out.data () + 4, version);
	zek::le::storeDouble (out.data () + 8, scale);
	return out;
}

} // namespace controllertest
