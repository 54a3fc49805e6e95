#include "source/framework/protocol/textmessage.h"

#include <cstring>

namespace zek {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

void appendUtf8 (std::string& out, char32_t code)
{
	if (code < 0x80)
		out += static_cast<char> (code);
	else if (code < 0x800)
	{
		out += static_cast<char> (0xC0 | (code >> 6));
		out += static_cast<char> (0x80 | (code & 0x3F));
	}
	else if (code < 0x10000)
	{
		out += static_cast<char> (0xE0 | (code >> 12));
		out += static_cast<char> (0x80 | ((code >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (code & 0x3F));
	}
	else
	{
		out += static_cast<char> (0xF0 | (code >> 18));
		out += static_cast<char> (0x80 | ((code >> 12) & 0x3F));
		out += static_cast<char> (0x80 | ((code >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (code & 0x3F));
	}
}

// The SDK's own string conversion leaks its buffer on some ill-formed texts; a
// host's text is read here instead, a lone surrogate becoming U+FFFD.
std::string utf16ToUtf8 (const TChar* text)
{
	constexpr char32_t kReplacement = 0xFFFD;
	std::string out;
	for (std::size_t i = 0; text[i] != 0; ++i)
	{
		const char32_t unit = static_cast<char16_t> (text[i]);
		if (unit >= 0xD800 && unit <= 0xDBFF)
		{
			const char32_t next = static_cast<char16_t> (text[i + 1]);
			if (next >= 0xDC00 && next <= 0xDFFF)
			{
				appendUtf8 (out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
				++i;
			}
			else
				appendUtf8 (out, kReplacement);
		}
		else if (unit >= 0xDC00 && unit <= 0xDFFF)
			appendUtf8 (out, kReplacement);
		else
			appendUtf8 (out, unit);
	}
	return out;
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
	utf8 = utf16ToUtf8 (text);
	return true;
}

} // namespace zek
