// The controller's own state (the 16-byte "ZEKV" block with the UI scale) and
// the following of a restored processor state.
#include "source/framework/controller/controllerbase.h"

#include "source/framework/protocol/appliedstate.h"
#include "source/framework/protocol/littleendian.h"
#include "source/framework/protocol/resultguard.h"
#include "source/framework/protocol/statestream.h"
#include "source/framework/protocol/uiscale.h"

#include <cstring>

namespace zek {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr unsigned char kControllerStateTag[4] = {'Z', 'E', 'K', 'V'};
constexpr std::uint32_t kControllerStateVersion = 1;
constexpr std::size_t kControllerStateSize = 16;

} // namespace

tresult PLUGIN_API ControllerBase::getState (IBStream* stream)
{
	if (!stream)
		return kInvalidArgument;
	unsigned char block[kControllerStateSize];
	std::memcpy (block, kControllerStateTag, sizeof kControllerStateTag);
	le::storeU32 (block + 4, kControllerStateVersion);
	le::storeDouble (block + 8, uiScale);
	int32 written = 0;
	if (stream->write (block, static_cast<int32> (sizeof block), &written) != kResultOk ||
	    written < static_cast<int32> (sizeof block))
		return kInternalError;
	return kResultOk;
}

tresult PLUGIN_API ControllerBase::setState (IBStream* stream)
{
	if (!stream)
		return kInvalidArgument;
	int64 start = 0;
	const bool knowsStart = stream->tell (&start) == kResultOk;

	unsigned char block[kControllerStateSize];
	const bool complete = readFully (*stream, block, sizeof block) == sizeof block;
	if (complete && std::memcmp (block, kControllerStateTag, sizeof kControllerStateTag) == 0 &&
	    le::loadU16 (block + 4) != 0)
	{
		uiScale = snapScale (le::loadDouble (block + 8));
		return kResultOk;
	}
	// Not ours (another version's data, or something else entirely): leave it for
	// whoever reads next.
	if (knowsStart)
		stream->seek (start, IBStream::kIBSeekSet, nullptr);
	return kResultOk;
}

tresult PLUGIN_API ControllerBase::setComponentState (IBStream* stream)
{
	if (!stream)
		return kResultFalse;
	return guardResult ([&] () -> tresult { return readComponentState (*stream); });
}

tresult ControllerBase::readComponentState (IBStream& stream)
{
	AppliedState applied;
	readAppliedState (stream, applied);
	if (!applied.valid)
		return kResultFalse;
	// Entries for IDs without a parameter are refused here, as the processor skips them.
	for (std::size_t i = 0; i < applied.count; ++i)
		setParamNormalized (applied.entries[i].id, applied.entries[i].value);
	return kResultOk;
}

} // namespace zek
