#include "source/framework/protocol/ccmapmessage.h"

#include "source/framework/protocol/littleendian.h"

namespace zek {

void encodeCcMapRows (const CcMapRow* rows, std::size_t count, unsigned char* bytes) noexcept
{
	for (std::size_t i = 0; i < count; ++i)
	{
		unsigned char* b = bytes + i * kCcMapRowBytes;
		le::storeU32 (b, rows[i].paramId);
		b[4] = rows[i].channel;
		b[5] = 0;
		le::storeU16 (b + 6, rows[i].controller);
	}
}

std::size_t decodeCcMapRows (const void* bytes, std::size_t size, CcMapRow* rows, std::size_t capacity) noexcept
{
	if (!bytes)
		return 0;
	std::size_t count = size / kCcMapRowBytes;
	if (count > capacity)
		count = capacity;
	const auto* payload = static_cast<const unsigned char*> (bytes);
	for (std::size_t i = 0; i < count; ++i)
	{
		const unsigned char* b = payload + i * kCcMapRowBytes;
		rows[i] = {le::loadU32 (b), b[4], b[5], le::loadU16 (b + 6)};
	}
	return count;
}

} // namespace zek
