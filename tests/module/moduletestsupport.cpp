#include "moduletestsupport.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>

namespace moduletest {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

std::unique_ptr<hostkit::PluginModule>& loaded ()
{
	static std::unique_ptr<hostkit::PluginModule> instance;
	return instance;
}

HostApplication& hostApplication ()
{
	static HostApplication host;
	return host;
}

int valueOf (const Event& e)
{
	switch (e.type)
	{
		case Event::kNoteOnEvent: return static_cast<int> (e.noteOn.velocity * 127.0f + 0.5f);
		case Event::kNoteOffEvent: return static_cast<int> (e.noteOff.velocity * 127.0f + 0.5f);
		case Event::kPolyPressureEvent: return static_cast<int> (e.polyPressure.pressure * 127.0f + 0.5f);
		case Event::kLegacyMIDICCOutEvent: return e.midiCCOut.value;
		default: return -1;
	}
}

int keyOf (const Event& e)
{
	switch (e.type)
	{
		case Event::kNoteOnEvent: return e.noteOn.pitch;
		case Event::kNoteOffEvent: return e.noteOff.pitch;
		case Event::kPolyPressureEvent: return e.polyPressure.pitch;
		case Event::kLegacyMIDICCOutEvent: return e.midiCCOut.controlNumber;
		default: return -1;
	}
}

int channelOf (const Event& e)
{
	switch (e.type)
	{
		case Event::kNoteOnEvent: return e.noteOn.channel;
		case Event::kNoteOffEvent: return e.noteOff.channel;
		case Event::kPolyPressureEvent: return e.polyPressure.channel;
		case Event::kLegacyMIDICCOutEvent: return e.midiCCOut.channel;
		default: return -1;
	}
}

/** The ID of the factory's class of a category, looked up once. */
struct ClassId
{
	TUID cid {};

	explicit ClassId (const char* category)
	{
		IPluginFactory* factory = module ().factory ();
		for (int32 i = 0; i < factory->countClasses (); ++i)
		{
			PClassInfo info;
			if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, category) == 0)
			{
				std::memcpy (cid, info.cid, sizeof (TUID));
				return;
			}
		}
		throw std::runtime_error (std::string ("the factory has no class of category ") + category);
	}
};

} // namespace

std::string bundlePath ()
{
	const char* fromEnvironment = std::getenv ("LUMBRA_BUNDLE");
	return fromEnvironment && *fromEnvironment ? fromEnvironment : LUMBRA_BUNDLE_PATH;
}

hostkit::PluginModule& module ()
{
	auto& instance = loaded ();
	if (!instance)
	{
		std::string error;
		instance = hostkit::PluginModule::load (bundlePath (), error);
		if (!instance)
			throw std::runtime_error (error);
	}
	return *instance;
}

TUID& processorClassId ()
{
	static ClassId id (kVstAudioEffectClass);
	return id.cid;
}

TUID& controllerClassId ()
{
	static ClassId id (kVstComponentControllerClass);
	return id.cid;
}

FUnknown* hostContext ()
{
	return &hostApplication ();
}

IPtr<IEditController> createController (bool initialise)
{
	IEditController* created = nullptr;
	module ().factory ()->createInstance (controllerClassId (), IEditController::iid,
	                                      reinterpret_cast<void**> (&created));
	if (!created)
		throw std::runtime_error ("the factory created no controller");
	IPtr<IEditController> controller = owned (created);
	if (initialise && controller->initialize (hostContext ()) != kResultOk)
		throw std::runtime_error ("the controller did not initialise");
	return controller;
}

Processor::Processor (double sampleRate, int32 maxBlock)
{
	IComponent* created = nullptr;
	module ().factory ()->createInstance (processorClassId (), IComponent::iid, reinterpret_cast<void**> (&created));
	if (!created)
		throw std::runtime_error ("the factory created no processor");
	component = owned (created);
	component->initialize (hostContext ());
	audio = FUnknownPtr<IAudioProcessor> (component);
	ProcessSetup setup {kRealtime, kSample32, maxBlock, sampleRate};
	audio->setupProcessing (setup);
	component->setActive (true);
	audio->setProcessing (true);
}

Processor::~Processor ()
{
	audio->setProcessing (false);
	component->setActive (false);
	component->terminate ();
}

bool TimedEvent::operator== (const TimedEvent& o) const
{
	return position == o.position && type == o.type && channel == o.channel && data1 == o.data1 && data2 == o.data2;
}

std::ostream& operator<< (std::ostream& os, const TimedEvent& e)
{
	return os << "{at " << e.position << " type " << e.type << " ch " << e.channel << " " << e.data1 << "=" << e.data2
	          << "}";
}

TimedEvent timedEvent (const hostkit::TimedOutput& output)
{
	const Event& e = output.event;
	return {output.position, e.type, channelOf (e), keyOf (e), valueOf (e)};
}

std::vector<TimedEvent> runBlocks (IAudioProcessor& processor, const std::vector<TimedInput>& inputs,
                                   std::int64_t total, int32 blockSize)
{
	std::vector<TimedEvent> out;
	for (const hostkit::TimedOutput& o : hostkit::runInputs (processor, inputs, total, blockSize))
		out.push_back (timedEvent (o));
	return out;
}

} // namespace moduletest
