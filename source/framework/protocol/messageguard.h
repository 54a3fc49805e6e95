// Connection-point messages that the SDK's own notify may be given. Its handling
// of text messages reads their attributes without checking for them, so both
// sides refuse a message without any before it gets there.
#pragma once

#include "pluginterfaces/vst/ivstmessage.h"

namespace zek {

/** Any thread. False for a message without an attribute list; a null message
    the SDK refuses itself. */
inline bool isReadableBySdk (Steinberg::Vst::IMessage* message)
{
	return !message || message->getAttributes () != nullptr;
}

} // namespace zek
