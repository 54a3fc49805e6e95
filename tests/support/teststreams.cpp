#include "teststreams.h"

#include <algorithm>
#include <cstring>

namespace testsupport {

using namespace Steinberg;

tresult PLUGIN_API TestStream::read (void* buffer, int32 numBytes, int32* numBytesRead)
{
	if (numBytes < 0)
		return kInvalidArgument;
	const std::size_t n = std::min ({static_cast<std::size_t> (numBytes), maxChunk, bytes.size () - cursor});
	if (n > 0)
		std::memcpy (buffer, bytes.data () + cursor, n);
	cursor += n;
	if (numBytesRead)
		*numBytesRead = static_cast<int32> (n);
	return n > 0 || numBytes == 0 ? kResultOk : kResultFalse;
}

tresult PLUGIN_API TestStream::write (void* buffer, int32 numBytes, int32* numBytesWritten)
{
	if (numBytes < 0)
		return kInvalidArgument;
	if (cursor + static_cast<std::size_t> (numBytes) > writeLimit)
	{
		if (numBytesWritten)
			*numBytesWritten = 0;
		return kResultFalse;
	}
	const auto* from = static_cast<const unsigned char*> (buffer);
	if (cursor + static_cast<std::size_t> (numBytes) > bytes.size ())
		bytes.resize (cursor + static_cast<std::size_t> (numBytes));
	if (numBytes > 0)
		std::memcpy (bytes.data () + cursor, from, static_cast<std::size_t> (numBytes));
	cursor += static_cast<std::size_t> (numBytes);
	if (numBytesWritten)
		*numBytesWritten = numBytes;
	return kResultOk;
}

tresult PLUGIN_API TestStream::seek (int64 pos, int32 mode, int64* result)
{
	int64 base = 0;
	if (mode == kIBSeekCur)
		base = static_cast<int64> (cursor);
	else if (mode == kIBSeekEnd)
		base = static_cast<int64> (bytes.size ());
	const int64 target = base + pos;
	if (target < 0 || target > static_cast<int64> (bytes.size ()))
		return kInvalidArgument;
	cursor = static_cast<std::size_t> (target);
	if (result)
		*result = target;
	return kResultOk;
}

tresult PLUGIN_API TestStream::tell (int64* pos)
{
	if (!canTell || !pos)
		return kResultFalse;
	*pos = static_cast<int64> (cursor);
	return kResultOk;
}

tresult PLUGIN_API TestStream::queryInterface (const TUID iid, void** obj)
{
	if (FUnknownPrivate::iidEqual (iid, FUnknown::iid) || FUnknownPrivate::iidEqual (iid, IBStream::iid))
	{
		*obj = static_cast<IBStream*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

void appendU32 (std::vector<unsigned char>& out, std::uint32_t value)
{
	for (int i = 0; i < 4; ++i)
		out.push_back (static_cast<unsigned char> (value >> (8 * i)));
}

void appendU16 (std::vector<unsigned char>& out, std::uint16_t value)
{
	out.push_back (static_cast<unsigned char> (value));
	out.push_back (static_cast<unsigned char> (value >> 8));
}

void appendDouble (std::vector<unsigned char>& out, double value)
{
	std::uint64_t bits;
	std::memcpy (&bits, &value, sizeof bits);
	for (int i = 0; i < 8; ++i)
		out.push_back (static_cast<unsigned char> (bits >> (8 * i)));
}

void appendText (std::vector<unsigned char>& out, const char* text)
{
	out.insert (out.end (), text, text + std::strlen (text));
}

std::vector<unsigned char> processorState (std::uint32_t count,
                                           std::initializer_list<std::pair<std::uint32_t, double>> entries,
                                           std::uint32_t version)
{
	std::vector<unsigned char> out;
	appendText (out, "SKEZ");
	appendU32 (out, version);
	appendU32 (out, count);
	for (const auto& [id, value] : entries)
	{
		appendU32 (out, id);
		appendDouble (out, value);
	}
	return out;
}

} // namespace testsupport
