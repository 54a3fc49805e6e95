#include "source/framework/protocol/textmessage.h"

#include "base/source/fstring.h"

#include <cstring>

namespace zek {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr TChar kReplacementCharacter = 0xFFFD;

bool isHighSurrogate (TChar unit) noexcept
{
	return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate (TChar unit) noexcept
{
	return unit >= 0xDC00 && unit <= 0xDFFF;
}

/** Half a surrogate pair becomes U+FFFD, as the Windows conversion makes it; the
    SDK's conversion on Linux throws there and leaks what it had allocated. */
void replaceLoneSurrogates (TChar* text) noexcept
{
	for (std::size_t i = 0; text[i] != 0; ++i)
	{
		if (isHighSurrogate (text[i]) && isLowSurrogate (text[i + 1]))
			++i;
		else if (isHighSurrogate (text[i]) || isLowSurrogate (text[i]))
			text[i] = kReplacementCharacter;
	}
}

} // namespace

bool isTextMessage (IMessage& message) noexcept
{
	const FIDString id = message.getMessageID ();
	return id && std::strcmp (id, kTextMessageId) == 0;
}

bool readTextMessage (IMessage& message, std::string& utf8)
{
	IAttributeList* attributes = message.getAttributes ();
	if (!attributes)
		return false;
	TChar text[kTextMessageUnits] = {};
	// One unit short of the buffer: the last one stays the terminator.
	constexpr uint32 room = (kTextMessageUnits - 1) * sizeof (TChar);
	if (attributes->getString (kTextAttribute, text, room) != kResultOk)
		return false;
	replaceLoneSurrogates (text);
	String converted (text);
	converted.toMultiByte (kCP_Utf8);
	utf8 = converted.text8 ();
	return true;
}

} // namespace zek
