// Streams that behave the way awkward hosts' streams do: delivering a few bytes
// per read, failing after a number of bytes, or refusing writes.
#pragma once

#include "pluginterfaces/base/ibstream.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

namespace testsupport {

class TestStream final : public Steinberg::IBStream
{
public:
	explicit TestStream (std::vector<unsigned char> bytes = {}) : bytes (std::move (bytes)) {}

	/** Each read delivers at most this many bytes. */
	std::size_t maxChunk = std::numeric_limits<std::size_t>::max ();
	/** Writes fail once this many bytes are in. */
	std::size_t writeLimit = std::numeric_limits<std::size_t>::max ();
	/** tell () fails when false. */
	bool canTell = true;

	Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes,
	                                    Steinberg::int32* numBytesRead) override;
	Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes,
	                                     Steinberg::int32* numBytesWritten) override;
	Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
	Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

	const std::vector<unsigned char>& data () const { return bytes; }
	std::size_t position () const { return cursor; }

private:
	std::vector<unsigned char> bytes;
	std::size_t cursor = 0;
};

/** Little-endian byte builders for hand-made streams. */
void appendU32 (std::vector<unsigned char>& out, std::uint32_t value);
void appendU16 (std::vector<unsigned char>& out, std::uint16_t value);
void appendDouble (std::vector<unsigned char>& out, double value);
void appendText (std::vector<unsigned char>& out, const char* text);

/** A processor state stream: header with `count`, then the given entries. */
std::vector<unsigned char> processorState (std::uint32_t count,
                                           std::initializer_list<std::pair<std::uint32_t, double>> entries,
                                           std::uint32_t version = 1);

} // namespace testsupport
