// The controller's own state (the 16-byte "ZEKV" block with the UI scale) and
// the following of a restored processor state.
#include "source/framework/controller/controllerbase.h"

#include "source/framework/protocol/controllerstate.h"
#include "source/framework/protocol/resultguard.h"
#include "source/framework/protocol/statestream.h"
#include "source/framework/protocol/uiscale.h"

#include <optional>
#include <vector>

namespace zek {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Records a processor state may carry beyond the parameters registered now.
constexpr std::size_t kExtraStateRecords = 1024;

} // namespace

tresult PLUGIN_API ControllerBase::getState (IBStream* stream)
{
	if (!stream)
		return kInvalidArgument;
	unsigned char block[kControllerStateSize];
	encodeControllerState (uiScale, block);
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
	if (readFully (*stream, block, sizeof block) == sizeof block)
	{
		if (const std::optional<double> stored = decodeControllerState (block))
		{
			uiScale = snapScale (*stored);
			return kResultOk;
		}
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
	std::vector<StateEntry> entries (static_cast<std::size_t> (parameters.getParameterCount ()) +
	                                 kExtraStateRecords);
	const StateReadResult read = readProcessorState (stream, entries.data (), entries.size ());
	if (!read.valid)
		return kResultFalse;
	for (std::size_t i = 0; i < read.kept; ++i)
	{
		if (isApplicableStateValue (entries[i].value))
			setParamNormalized (entries[i].id, entries[i].value);
	}
	return kResultOk;
}

} // namespace zek
