// The reference subjects' module: a factory with the copy floor and the relay,
// loaded by the benchmarks exactly as the plug-in is.
#include "relayprocessor.h"

#include "source/sdk/moduleentry.h"
#include "source/sdk/pluginfactory.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace relay {

inline const Steinberg::FUID kCopyFloorUID (0x5E1A7C02, 0x1D6B4F90, 0x8E3A2C71, 0x40B9D601);
inline const Steinberg::FUID kRelayUID (0x5E1A7C02, 0x1D6B4F90, 0x8E3A2C71, 0x40B9D602);

struct FactoryData
{
	static constexpr const Steinberg::char8* vendor = "bench";
	static constexpr const Steinberg::char8* url = "";
	static constexpr const Steinberg::char8* email = "";
	static constexpr Steinberg::int32 flags = Steinberg::PFactoryInfo::kUnicode;
	static const Steinberg::FactoryClassEntry classes[2];
};

const Steinberg::FactoryClassEntry FactoryData::classes[2] = {
    {kCopyFloorUID, Steinberg::PClassInfo::kManyInstances, "Audio Module Class", "Copy floor", 0, "Fx", "", "1.0.0",
     kVstVersionString, &CopyFloorProcessor::createInstance, nullptr},
    {kRelayUID, Steinberg::PClassInfo::kManyInstances, "Audio Module Class", "Relay", 0, "Fx", "", "1.0.0",
     kVstVersionString, &RelayProcessor::createInstance, nullptr},
};

} // namespace relay

bool InitModule ()
{
	return true;
}

bool DeinitModule ()
{
	return true;
}

extern "C" SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory ()
{
	return &Steinberg::PluginFactory<relay::FactoryData>::instance ();
}
