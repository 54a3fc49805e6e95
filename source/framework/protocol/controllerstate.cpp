#include "source/framework/protocol/controllerstate.h"

#include "source/framework/protocol/littleendian.h"

#include <cstdint>
#include <cstring>

namespace zek {
namespace {

constexpr unsigned char kControllerStateTag[4] = {'Z', 'E', 'K', 'V'};
constexpr std::uint32_t kControllerStateVersion = 1;

} // namespace

void encodeControllerState (double uiScale, unsigned char (&block)[kControllerStateSize]) noexcept
{
	std::memcpy (block, kControllerStateTag, sizeof kControllerStateTag);
	le::storeU32 (block + 4, kControllerStateVersion);
	le::storeDouble (block + 8, uiScale);
}

std::optional<double> decodeControllerState (const unsigned char (&block)[kControllerStateSize]) noexcept
{
	if (std::memcmp (block, kControllerStateTag, sizeof kControllerStateTag) != 0 || le::loadU16 (block + 4) == 0)
		return std::nullopt;
	return le::loadDouble (block + 8);
}

} // namespace zek
