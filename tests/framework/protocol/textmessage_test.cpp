// The SDK's text message read from a host's attribute list: whatever units the
// host copies, the text comes out as terminated, well-formed UTF-8.
#include "source/framework/protocol/textmessage.h"

#include "support/testmessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

/** Holds one "Text" attribute and copies it as a careless host does: as many
 *  units as fit, with no terminator when the text fills the room. */
class OneTextAttribute final : public IAttributeList
{
public:
	explicit OneTextAttribute (std::u16string text) : text (std::move (text)) {}

	tresult PLUGIN_API setInt (AttrID, int64) override { return kResultFalse; }
	tresult PLUGIN_API getInt (AttrID, int64&) override { return kResultFalse; }
	tresult PLUGIN_API setFloat (AttrID, double) override { return kResultFalse; }
	tresult PLUGIN_API getFloat (AttrID, double&) override { return kResultFalse; }
	tresult PLUGIN_API setString (AttrID, const TChar*) override { return kResultFalse; }
	tresult PLUGIN_API getString (AttrID id, TChar* string, uint32 sizeInBytes) override
	{
		if (std::strcmp (id, "Text") != 0)
			return kResultFalse;
		const std::size_t units = std::min<std::size_t> (text.size () + 1, sizeInBytes / sizeof (TChar));
		std::copy_n (reinterpret_cast<const TChar*> (text.c_str ()), units, string);
		return kResultOk;
	}
	tresult PLUGIN_API setBinary (AttrID, const void*, uint32) override { return kResultFalse; }
	tresult PLUGIN_API getBinary (AttrID, const void*&, uint32&) override { return kResultFalse; }
	tresult PLUGIN_API queryInterface (const TUID, void** obj) override
	{
		*obj = nullptr;
		return kNoInterface;
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }

private:
	std::u16string text;
};

struct TextCase
{
	const char* name;
	std::u16string units;
	std::string utf8;
};

class TextMessages : public testing::TestWithParam<TextCase>
{
};

TEST_P (TextMessages, ComeOutAsWellFormedUtf8)
{
	OneTextAttribute attributes (GetParam ().units);
	testsupport::StubMessage message ("TextMessage", &attributes);
	ASSERT_TRUE (zek::isTextMessage (message));
	std::string text;
	ASSERT_TRUE (zek::readTextMessage (message, text));
	EXPECT_EQ (text, GetParam ().utf8);
}

INSTANTIATE_TEST_SUITE_P (
    Texts, TextMessages,
    testing::Values (TextCase {"Ascii", u"hello", "hello"}, TextCase {"Empty", u"", ""},
                     TextCase {"TwoAndThreeByteForms", u"\u00e9\u20ac", "\xc3\xa9\xe2\x82\xac"},
                     TextCase {"SurrogatePair", u"\U0001F600", "\xf0\x9f\x98\x80"},
                     TextCase {"LoneHighSurrogateAtTheEnd", std::u16string (u"a") + char16_t (0xD800), "a\xef\xbf\xbd"},
                     TextCase {"LoneLowSurrogate", std::u16string (1, char16_t (0xDC00)) + u"b",
                               "\xef\xbf\xbd"
                               "b"},
                     TextCase {"HighSurrogateBeforeAnotherHigh",
                               std::u16string {char16_t (0xD800), char16_t (0xD83D), char16_t (0xDE00)},
                               "\xef\xbf\xbd\xf0\x9f\x98\x80"},
                     TextCase {"LongerThanTheRoomIsCut", std::u16string (300, u'x'), std::string (255, 'x')}),
    [] (const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST (TextMessage, OtherIdsAndMissingTextAreNotRead)
{
	OneTextAttribute attributes (u"hi");
	testsupport::StubMessage other ("OtherMessage", &attributes);
	EXPECT_FALSE (zek::isTextMessage (other));

	testsupport::StubMessage withoutAttributes ("TextMessage", nullptr);
	std::string text;
	EXPECT_FALSE (zek::readTextMessage (withoutAttributes, text));
}

} // namespace
