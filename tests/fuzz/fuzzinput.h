// The fuzzer's bytes, read front to back as the values a host would pass. Reading
// strictly in order keeps hand-made starting inputs easy to write and to read in
// a hex dump. Once the bytes run out, every value reads as zero.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace fuzz {

class FuzzInput
{
public:
	FuzzInput (const std::uint8_t* data, std::size_t size) : data (data), size (size) {}

	bool empty () const { return pos >= size; }

	/** The next sizeof (T) bytes as a T in the machine's byte order (little-endian). */
	template <typename T>
	T take ()
	{
		static_assert (std::is_trivially_copyable_v<T>);
		unsigned char raw[sizeof (T)] {};
		const std::size_t n = std::min (sizeof (T), size - pos);
		if (n > 0)
			std::memcpy (raw, data + pos, n);
		pos += n;
		T value;
		std::memcpy (&value, raw, sizeof (T));
		return value;
	}

	std::uint8_t byte () { return take<std::uint8_t> (); }

	/** Up to `count` bytes, fewer when the input ends first. */
	std::vector<std::uint8_t> bytes (std::size_t count)
	{
		const std::size_t n = std::min (count, size - pos);
		std::vector<std::uint8_t> out (data + pos, data + pos + n);
		pos += n;
		return out;
	}

	/** Everything not read yet. */
	std::vector<std::uint8_t> rest () { return bytes (size - pos); }

private:
	const std::uint8_t* data;
	std::size_t size;
	std::size_t pos = 0;
};

} // namespace fuzz
