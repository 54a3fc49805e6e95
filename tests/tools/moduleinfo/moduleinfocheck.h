// The rules of the VST 3 module-info format (Contents/Resources/moduleinfo.json),
// checked against what the module itself reports: the keys each object must
// and may have and their types, and every class as a host sees it on loading
// the module, the factory's vendor standing in for an empty class vendor.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace moduleinfocheck {

struct ClassFacts
{
	Steinberg::TUID cid {};
	std::string category;
	std::string name;
	std::string vendor; ///< the factory's when the class names none
	std::string version;
	std::string sdkVersion;
	std::vector<std::string> subCategories;
	std::int64_t classFlags = 0;
	std::int64_t cardinality = 0;
};

struct FactoryFacts
{
	std::string vendor;
	std::string url;
	std::string email;
	std::int64_t flags = 0;
	std::vector<ClassFacts> classes;
};

/** What a host learns from the factory by loading the module. */
FactoryFacts readFactory (Steinberg::IPluginFactory& factory);

/** Every way the document breaks the format or disagrees with the module; empty when
    it passes. `bundle` is the bundle folder, for the snapshot images it may name. */
std::vector<std::string> problems (const nlohmann::json& document, const FactoryFacts& factory,
                                   const std::string& bundle);

} // namespace moduleinfocheck
