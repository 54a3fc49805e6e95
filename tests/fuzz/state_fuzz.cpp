// Saved states as a host hands them back, from any bytes and through awkward
// streams (a few bytes per read, no position): the processor's setState, and the
// controller's setComponentState and setState. Both halves must agree on whether
// a processor state is readable and on every value it sets, so that what the host
// shows is what runs; hidden parameters belong to no saved state. A processor's
// own saved state must restore to the same state, and the controller's state
// must always come back as one of its UI scales.
#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "fuzzmodule.h"
#include "fuzzvalues.h"

#include "support/teststreams.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

struct Controller
{
	IPtr<IEditController> edit = fuzz::newController ();
	std::vector<ParamID> hidden;
	std::vector<ParamValue> hiddenDefaults;

	Controller ()
	{
		FUZZ_CHECK (edit->initialize (fuzz::hostContext ()) == kResultOk);
		for (int32 i = 0; i < edit->getParameterCount (); ++i)
		{
			ParameterInfo info {};
			FUZZ_CHECK (edit->getParameterInfo (i, info) == kResultOk);
			if (info.flags & ParameterInfo::kIsHidden)
			{
				hidden.push_back (info.id);
				hiddenDefaults.push_back (info.defaultNormalizedValue);
			}
		}
	}
};

Controller& controller ()
{
	// Made once: a controller with its 2083 parameters costs more than many runs.
	static Controller instance;
	return instance;
}

testsupport::TestStream streamOf (const std::vector<unsigned char>& bytes, std::uint8_t behaviour)
{
	testsupport::TestStream stream (bytes);
	if (behaviour & 0x0F)
		stream.maxChunk = behaviour & 0x0F;
	stream.canTell = !(behaviour & 0x10);
	return stream;
}

std::vector<unsigned char> savedState (IComponent& processor)
{
	testsupport::TestStream stream;
	FUZZ_CHECK (processor.getState (&stream) == kResultOk);
	return stream.data ();
}

void checkUiScale (IEditController& edit)
{
	testsupport::TestStream out;
	FUZZ_CHECK (edit.getState (&out) == kResultOk);
	FUZZ_CHECK (out.data ().size () == 16);
	double scale;
	std::memcpy (&scale, out.data ().data () + 8, sizeof scale);
	FUZZ_CHECK (scale == 1.0 || scale == 1.5 || scale == 2.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
	fuzz::FuzzInput in (data, size);
	const std::uint8_t behaviour = in.byte ();
	const std::vector<std::uint8_t> raw = in.rest ();
	const std::vector<unsigned char> bytes (raw.begin (), raw.end ());

	IPtr<IComponent> processor = fuzz::readyProcessor (48000.0, 512);
	Controller& c = controller ();
	// The controller starts where a new processor starts.
	const std::vector<unsigned char> fresh = savedState (*processor);
	for (const ParamID id : fuzz::kProductIds)
		c.edit->setParamNormalized (id, fuzz::valueInState (fresh, id).value ());

	testsupport::TestStream forProcessor = streamOf (bytes, behaviour);
	testsupport::TestStream forController = streamOf (bytes, behaviour);
	const tresult processorRead = processor->setState (&forProcessor);
	const tresult controllerRead = c.edit->setComponentState (&forController);
	FUZZ_CHECK (processorRead == kResultOk || processorRead == kResultFalse);
	FUZZ_CHECK ((processorRead == kResultOk) == (controllerRead == kResultOk));

	const std::vector<unsigned char> after = savedState (*processor);
	for (const ParamID id : fuzz::kProductIds)
		FUZZ_CHECK (c.edit->getParamNormalized (id) == fuzz::valueInState (after, id).value ());
	for (std::size_t i = 0; i < c.hidden.size (); ++i)
		FUZZ_CHECK (c.edit->getParamNormalized (c.hidden[i]) == c.hiddenDefaults[i]);

	IPtr<IComponent> restored = fuzz::readyProcessor (48000.0, 512);
	testsupport::TestStream own (after);
	FUZZ_CHECK (restored->setState (&own) == kResultOk);
	FUZZ_CHECK (savedState (*restored) == after);
	restored->terminate ();
	processor->terminate ();

	testsupport::TestStream controllerState = streamOf (bytes, behaviour);
	FUZZ_CHECK (c.edit->setState (&controllerState) == kResultOk);
	checkUiScale (*c.edit);
	return 0;
}
