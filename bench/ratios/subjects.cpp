#include "subjects.h"

#include "workloads.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstring>
#include <stdexcept>

namespace ratios {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

HostApplication& hostContext ()
{
	static HostApplication host;
	return host;
}

void findClass (IPluginFactory& factory, const std::string& name, TUID cid)
{
	for (int32 i = 0; i < factory.countClasses (); ++i)
	{
		PClassInfo info;
		if (factory.getClassInfo (i, &info) == kResultOk && name == info.name)
		{
			std::memcpy (cid, info.cid, sizeof (TUID));
			return;
		}
	}
	throw std::runtime_error ("no class named " + name);
}

} // namespace

Subject::Subject (std::string name, hostkit::PluginModule& module, const std::string& className)
: label (std::move (name))
{
	TUID cid;
	findClass (*module.factory (), className, cid);
	void* object = nullptr;
	if (module.factory ()->createInstance (cid, IComponent::iid, &object) != kResultOk || !object)
		throw std::runtime_error ("cannot create " + className);
	component = owned (static_cast<IComponent*> (object));
	audio = FUnknownPtr<IAudioProcessor> (component);
	ProcessSetup setup {kRealtime, kSample32, 4096, kSampleRate};
	if (!audio || component->initialize (&hostContext ()) != kResultOk || audio->setupProcessing (setup) != kResultOk ||
	    component->setActive (true) != kResultOk)
		throw std::runtime_error ("cannot prepare " + className);
	audio->setProcessing (true);
}

Subject::~Subject ()
{
	if (audio)
		audio->setProcessing (false);
	component->setActive (false);
	component->terminate ();
}

} // namespace ratios
