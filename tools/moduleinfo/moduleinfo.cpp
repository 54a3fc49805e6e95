// Writes Contents/Resources/moduleinfo.json for a built bundle, from what the
// module's own factory reports, so that hosts can list the classes without
// loading the module.
#include "hostkit/pluginmodule.h"

#include "pluginterfaces/base/funknown.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using namespace Steinberg;

namespace {

std::string quoted (const std::string& text)
{
	std::string out = "\"";
	for (unsigned char c : text)
	{
		if (c == '"' || c == '\\')
			out += '\\', out += static_cast<char> (c);
		else if (c < 0x20)
		{
			char escape[8];
			std::snprintf (escape, sizeof escape, "\\u%04x", c);
			out += escape;
		}
		else
			out += static_cast<char> (c);
	}
	return out + "\"";
}

std::string classId (const TUID cid)
{
	char8 text[40] {};
	FUID::fromTUID (cid).toString (text);
	return text;
}

std::string subCategoryList (const std::string& joined)
{
	std::string out = "[";
	std::istringstream parts (joined);
	std::string part;
	bool first = true;
	while (std::getline (parts, part, '|'))
	{
		if (part.empty ())
			continue;
		out += (first ? "" : ", ") + quoted (part);
		first = false;
	}
	return out + "]";
}

std::string bundleName (std::string bundle)
{
	while (!bundle.empty () && bundle.back () == '/')
		bundle.pop_back ();
	const auto slash = bundle.find_last_of ('/');
	std::string name = slash == std::string::npos ? bundle : bundle.substr (slash + 1);
	const auto dot = name.rfind ('.');
	return dot == std::string::npos ? name : name.substr (0, dot);
}

std::string describe (IPluginFactory& factory, const std::string& name)
{
	PFactoryInfo info;
	factory.getFactoryInfo (&info);
	FUnknownPtr<IPluginFactory2> factory2 (&factory);

	std::ostringstream json;
	std::string version;
	std::ostringstream classes;
	for (int32 i = 0; i < factory.countClasses (); ++i)
	{
		PClassInfo2 c;
		if (!factory2 || factory2->getClassInfo2 (i, &c) != kResultOk)
			continue;
		if (version.empty ())
			version = c.version;
		classes << (i ? ",\n" : "") << "    {\n"
		        << "      \"CID\": " << quoted (classId (c.cid)) << ",\n"
		        << "      \"Category\": " << quoted (c.category) << ",\n"
		        << "      \"Name\": " << quoted (c.name) << ",\n"
		        << "      \"Vendor\": " << quoted (c.vendor) << ",\n"
		        << "      \"Version\": " << quoted (c.version) << ",\n"
		        << "      \"SDKVersion\": " << quoted (c.sdkVersion) << ",\n"
		        << "      \"Sub Categories\": " << subCategoryList (c.subCategories) << ",\n"
		        << "      \"Class Flags\": " << c.classFlags << ",\n"
		        << "      \"Cardinality\": " << c.cardinality << ",\n"
		        << "      \"Snapshots\": []\n"
		        << "    }";
	}
	auto flag = [&] (int32 bit) { return (info.flags & bit) ? "true" : "false"; };
	json << "{\n"
	     << "  \"Name\": " << quoted (name) << ",\n"
	     << "  \"Version\": " << quoted (version) << ",\n"
	     << "  \"Factory Info\": {\n"
	     << "    \"Vendor\": " << quoted (info.vendor) << ",\n"
	     << "    \"URL\": " << quoted (info.url) << ",\n"
	     << "    \"E-Mail\": " << quoted (info.email) << ",\n"
	     << "    \"Flags\": {\n"
	     << "      \"Unicode\": " << flag (PFactoryInfo::kUnicode) << ",\n"
	     << "      \"Classes Discardable\": " << flag (PFactoryInfo::kClassesDiscardable) << ",\n"
	     << "      \"Component Non Discardable\": " << flag (PFactoryInfo::kComponentNonDiscardable) << "\n"
	     << "    }\n"
	     << "  },\n"
	     << "  \"Compatibility\": [],\n"
	     << "  \"Classes\": [\n"
	     << classes.str () << "\n"
	     << "  ]\n"
	     << "}\n";
	return json.str ();
}

} // namespace

int main (int argc, char** argv)
{
	if (argc < 2 || argc > 3)
	{
		std::cerr << "usage: lumbra-moduleinfo <bundle.vst3> [output.json]\n";
		return 2;
	}
	const std::string bundle = argv[1];
	const std::string output = argc == 3 ? argv[2] : bundle + "/Contents/Resources/moduleinfo.json";
	std::string error;
	auto module = hostkit::PluginModule::load (bundle, error);
	if (!module)
	{
		std::cerr << "lumbra-moduleinfo: " << error << "\n";
		return 1;
	}
	const std::string json = describe (*module->factory (), bundleName (bundle));
	std::ofstream file (output, std::ios::binary);
	if (!(file << json))
	{
		std::cerr << "lumbra-moduleinfo: cannot write " << output << "\n";
		return 1;
	}
	return 0;
}
