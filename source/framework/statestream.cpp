#include "statestream.h"

#include <cstring>

namespace zek {

using namespace Steinberg;

namespace {

std::uint32_t loadU32 (const unsigned char* b) noexcept
{
	return static_cast<std::uint32_t> (b[0]) | static_cast<std::uint32_t> (b[1]) << 8 |
	       static_cast<std::uint32_t> (b[2]) << 16 | static_cast<std::uint32_t> (b[3]) << 24;
}

void storeU32 (unsigned char* b, std::uint32_t v) noexcept
{
	for (int i = 0; i < 4; ++i)
		b[i] = static_cast<unsigned char> (v >> (8 * i));
}

double loadDouble (const unsigned char* b) noexcept
{
	std::uint64_t bits = 0;
	for (int i = 7; i >= 0; --i)
		bits = bits << 8 | b[i];
	double value;
	std::memcpy (&value, &bits, sizeof value);
	return value;
}

void storeDouble (unsigned char* b, double value) noexcept
{
	std::uint64_t bits;
	std::memcpy (&bits, &value, sizeof bits);
	for (int i = 0; i < 8; ++i)
		b[i] = static_cast<unsigned char> (bits >> (8 * i));
}

bool writeAll (IBStream& stream, const unsigned char* bytes, int32 size) noexcept
{
	int32 written = 0;
	return stream.write (const_cast<unsigned char*> (bytes), size, &written) == kResultOk &&
	       written == size;
}

} // namespace

std::size_t readFully (IBStream& stream, void* buffer, std::size_t size) noexcept
{
	auto* bytes = static_cast<unsigned char*> (buffer);
	std::size_t got = 0;
	while (got < size)
	{
		int32 delivered = 0;
		const auto wanted = static_cast<int32> (size - got);
		if (stream.read (bytes + got, wanted, &delivered) != kResultOk || delivered <= 0)
			break;
		// A stream reporting more than was asked for is not trusted past the request.
		got += static_cast<std::size_t> (delivered > wanted ? wanted : delivered);
	}
	return got;
}

StateReadResult readProcessorState (IBStream& stream, StateEntry* entries, std::size_t capacity) noexcept
{
	StateReadResult result;
	unsigned char header[12];
	if (readFully (stream, header, sizeof header) != sizeof header)
		return result;
	if (loadU32 (header) != kProcessorStateTag)
		return result;
	result.version = loadU32 (header + 4);
	const std::uint32_t count = loadU32 (header + 8);

	for (std::uint32_t i = 0; i < count; ++i)
	{
		unsigned char id[4];
		unsigned char value[8];
		if (readFully (stream, id, sizeof id) != sizeof id ||
		    readFully (stream, value, sizeof value) != sizeof value)
			return StateReadResult {};
		if (result.kept < capacity)
			entries[result.kept++] = {loadU32 (id), loadDouble (value)};
	}
	result.valid = true;
	return result;
}

bool writeProcessorState (IBStream& stream, const StateEntry* entries, std::size_t count) noexcept
{
	unsigned char header[12];
	storeU32 (header, kProcessorStateTag);
	storeU32 (header + 4, kProcessorStateVersion);
	storeU32 (header + 8, static_cast<std::uint32_t> (count));
	if (!writeAll (stream, header, sizeof header))
		return false;
	for (std::size_t i = 0; i < count; ++i)
	{
		unsigned char id[4];
		unsigned char value[8];
		storeU32 (id, entries[i].id);
		storeDouble (value, entries[i].value);
		if (!writeAll (stream, id, sizeof id) || !writeAll (stream, value, sizeof value))
			return false;
	}
	return true;
}

} // namespace zek
