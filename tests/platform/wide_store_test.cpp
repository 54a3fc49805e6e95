// Sixteen bytes stored or copied whole: each implementation writes the two words
// in the machine's order, exactly where it is told, and nothing around them.
#include "source/platform/wide_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

using namespace zek::platform;

namespace {

struct WideStoreImplementation
{
	const char* name;
	void (*storeWords) (void*, std::uint64_t, std::uint64_t);
	void (*copy16) (void*, const void*);
};

const WideStoreImplementation kImplementations[] = {
    {"portable", &portable::storeWords, &portable::copy16},
#if ZEK_PLATFORM_SSE2
    {"sse2", &sse2::storeWords, &sse2::copy16},
#endif
    {"chosen", &storeWords, &copy16},
};

constexpr unsigned char kUntouched = 0xA5;
constexpr std::uint64_t kLow = 0x0706050403020100ull;
constexpr std::uint64_t kHigh = 0x0F0E0D0C0B0A0908ull;

/** 16 bytes at an odd place of a buffer whose other bytes must stay as they are. */
struct Buffer
{
	static constexpr std::size_t kAt = 3;
	std::array<unsigned char, 24> bytes;
	Buffer () { bytes.fill (kUntouched); }
	void* at () { return bytes.data () + kAt; }
};

void expectWordsAt (Buffer& buffer, const char* name)
{
	std::uint64_t words[2];
	std::memcpy (words, buffer.at (), sizeof words);
	EXPECT_EQ (words[0], kLow) << name;
	EXPECT_EQ (words[1], kHigh) << name;
	for (std::size_t i = 0; i < Buffer::kAt; ++i)
		EXPECT_EQ (buffer.bytes[i], kUntouched) << name << " wrote byte " << i;
	for (std::size_t i = Buffer::kAt + 16; i < buffer.bytes.size (); ++i)
		EXPECT_EQ (buffer.bytes[i], kUntouched) << name << " wrote byte " << i;
}

} // namespace

TEST (WideStore, EveryImplementationWritesTheTwoWordsAndNothingElse)
{
	for (const WideStoreImplementation& implementation : kImplementations)
	{
		Buffer stored;
		implementation.storeWords (stored.at (), kLow, kHigh);
		expectWordsAt (stored, implementation.name);

		Buffer copied;
		implementation.copy16 (copied.at (), stored.at ());
		expectWordsAt (copied, implementation.name);
	}
}
