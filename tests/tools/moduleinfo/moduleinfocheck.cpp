#include "moduleinfocheck.h"

#include "pluginterfaces/base/funknown.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

namespace moduleinfocheck {

using namespace Steinberg;
using Json = nlohmann::json;

namespace {

constexpr const char* kSnapshotFolder = "Contents/Resources/Snapshots";

std::vector<std::string> splitSubCategories (const char* joined)
{
	std::vector<std::string> parts;
	std::istringstream text (joined);
	std::string part;
	while (std::getline (text, part, '|'))
		if (!part.empty ())
			parts.push_back (part);
	return parts;
}

enum class Kind
{
	String,
	Integer,
	Number,
	Boolean,
	Array,
	Object
};

bool hasKind (const Json& value, Kind kind)
{
	switch (kind)
	{
		case Kind::String: return value.is_string ();
		case Kind::Integer: return value.is_number_integer ();
		case Kind::Number: return value.is_number ();
		case Kind::Boolean: return value.is_boolean ();
		case Kind::Array: return value.is_array ();
		case Kind::Object: return value.is_object ();
	}
	return false;
}

struct Key
{
	const char* name;
	Kind kind;
	bool required;
};

/** Checks an object's keys against the format's list: required, allowed, typed. */
class Checker
{
public:
	std::vector<std::string> found;

	bool object (const Json& value, const std::string& where, std::initializer_list<Key> keys)
	{
		if (!value.is_object ())
		{
			found.push_back (where + " is not an object");
			return false;
		}
		bool sound = true;
		for (const auto& [name, member] : value.items ())
			if (std::none_of (keys.begin (), keys.end (), [&] (const Key& k) { return name == k.name; }))
			{
				found.push_back (where + " has the unknown key '" + name + "'");
				sound = false;
			}
		for (const Key& k : keys)
		{
			const auto member = value.find (k.name);
			if (member == value.end ())
			{
				if (k.required)
				{
					found.push_back (where + " lacks '" + k.name + "'");
					sound = false;
				}
			}
			else if (!hasKind (*member, k.kind))
			{
				found.push_back (where + ": '" + k.name + "' has the wrong type");
				sound = false;
			}
		}
		return sound;
	}

	template <typename T>
	void same (const std::string& what, const T& inFile, const T& reported)
	{
		if (!(inFile == reported))
			found.push_back (what + " differs from what the module reports");
	}
};

bool isClassId (const std::string& text)
{
	return text.size () == 32 && std::all_of (text.begin (), text.end (),
	                                          [] (char c) { return std::isxdigit (static_cast<unsigned char> (c)); });
}

void checkCompatibility (Checker& check, const Json& list)
{
	for (std::size_t i = 0; i < list.size (); ++i)
	{
		const std::string where = "Compatibility[" + std::to_string (i) + "]";
		if (!check.object (list[i], where, {{"New", Kind::String, true}, {"Old", Kind::Array, true}}))
			continue;
		if (!isClassId (list[i]["New"]))
			check.found.push_back (where + ": 'New' is not a class ID");
		if (list[i]["Old"].empty ())
			check.found.push_back (where + ": 'Old' names no class");
		for (const Json& old : list[i]["Old"])
			if (!old.is_string () || !isClassId (old))
				check.found.push_back (where + ": 'Old' holds something that is not a class ID");
	}
}

std::int64_t factoryFlags (const Json& flags, Checker& check)
{
	static const std::pair<const char*, std::int64_t> kFlags[] = {
	    {"Unicode", PFactoryInfo::kUnicode},
	    {"Classes Discardable", PFactoryInfo::kClassesDiscardable},
	    {"Component Non Discardable", PFactoryInfo::kComponentNonDiscardable}};
	std::int64_t bits = 0;
	for (const auto& [name, value] : flags.items ())
	{
		const auto known =
		    std::find_if (std::begin (kFlags), std::end (kFlags), [&] (const auto& f) { return name == f.first; });
		if (known == std::end (kFlags))
			check.found.push_back ("Factory Info: unknown flag '" + name + "'");
		else if (!value.is_boolean ())
			check.found.push_back ("Factory Info: flag '" + name + "' is not a boolean");
		else if (value.get<bool> ())
			bits |= known->second;
	}
	return bits;
}

void checkSnapshots (Checker& check, const Json& snapshots, const std::string& where, const std::string& bundle,
                     std::set<std::string>& listed)
{
	for (const Json& snapshot : snapshots)
	{
		if (!check.object (snapshot, where + " snapshot",
		                   {{"Path", Kind::String, true}, {"Scale Factor", Kind::Number, true}}))
			continue;
		const std::string path = snapshot["Path"];
		if (!(snapshot["Scale Factor"].get<double> () > 0.0) || path.empty ())
			check.found.push_back (where + ": a snapshot without a path or scale factor");
		else if (!std::filesystem::is_regular_file (std::filesystem::u8path (bundle + "/" + path)))
			check.found.push_back (where + ": snapshot '" + path + "' is not in the bundle");
		listed.insert (path);
	}
}

void checkClass (Checker& check, const Json& entry, const std::string& where, const FactoryFacts& factory,
                 std::vector<bool>& seen, const std::string& bundle, std::set<std::string>& snapshots)
{
	if (!check.object (entry, where,
	                   {{"CID", Kind::String, true},
	                    {"Category", Kind::String, true},
	                    {"Name", Kind::String, true},
	                    {"Vendor", Kind::String, true},
	                    {"Version", Kind::String, true},
	                    {"SDKVersion", Kind::String, true},
	                    {"Sub Categories", Kind::Array, false},
	                    {"Class Flags", Kind::Integer, true},
	                    {"Cardinality", Kind::Integer, true},
	                    {"Snapshots", Kind::Array, false}}))
		return;
	const std::string cidText = entry["CID"];
	FUID cid;
	if (!isClassId (cidText) || !cid.fromString (cidText.c_str ()))
	{
		check.found.push_back (where + ": CID '" + cidText + "' is not a class ID");
		return;
	}
	const auto match = std::find_if (factory.classes.begin (), factory.classes.end (), [&] (const ClassFacts& c) {
		return std::memcmp (c.cid, cid.toTUID (), sizeof (TUID)) == 0;
	});
	if (match == factory.classes.end ())
	{
		check.found.push_back (where + ": the module has no class " + cidText);
		return;
	}
	const auto index = static_cast<std::size_t> (match - factory.classes.begin ());
	if (seen[index])
		check.found.push_back (where + ": class " + cidText + " is listed twice");
	seen[index] = true;

	std::vector<std::string> subCategories;
	for (const Json& part : entry.value ("Sub Categories", Json::array ()))
	{
		if (part.is_string ())
			subCategories.push_back (part);
		else
			check.found.push_back (where + ": a sub-category is not a string");
	}
	check.same (where + " category", entry["Category"].get<std::string> (), match->category);
	check.same (where + " name", entry["Name"].get<std::string> (), match->name);
	check.same (where + " vendor", entry["Vendor"].get<std::string> (), match->vendor);
	check.same (where + " version", entry["Version"].get<std::string> (), match->version);
	check.same (where + " SDK version", entry["SDKVersion"].get<std::string> (), match->sdkVersion);
	check.same (where + " sub-categories", subCategories, match->subCategories);
	check.same (where + " class flags", entry["Class Flags"].get<std::int64_t> (), match->classFlags);
	check.same (where + " cardinality", entry["Cardinality"].get<std::int64_t> (), match->cardinality);
	if (entry.contains ("Snapshots"))
		checkSnapshots (check, entry["Snapshots"], where, bundle, snapshots);
}

} // namespace

FactoryFacts readFactory (IPluginFactory& factory)
{
	FactoryFacts facts;
	PFactoryInfo info;
	if (factory.getFactoryInfo (&info) == kResultOk)
	{
		facts.vendor = info.vendor;
		facts.url = info.url;
		facts.email = info.email;
		facts.flags = info.flags;
	}
	FUnknownPtr<IPluginFactory2> factory2 (&factory);
	for (int32 i = 0; factory2 && i < factory.countClasses (); ++i)
	{
		PClassInfo2 c;
		if (factory2->getClassInfo2 (i, &c) != kResultOk)
			continue;
		ClassFacts entry;
		std::memcpy (entry.cid, c.cid, sizeof (TUID));
		entry.category = c.category;
		entry.name = c.name;
		entry.vendor = c.vendor[0] ? c.vendor : facts.vendor;
		entry.version = c.version;
		entry.sdkVersion = c.sdkVersion;
		entry.subCategories = splitSubCategories (c.subCategories);
		entry.classFlags = c.classFlags;
		entry.cardinality = c.cardinality;
		facts.classes.push_back (std::move (entry));
	}
	return facts;
}

std::vector<std::string> problems (const Json& document, const FactoryFacts& factory, const std::string& bundle)
{
	Checker check;
	if (!check.object (document, "the document",
	                   {{"Name", Kind::String, true},
	                    {"Version", Kind::String, true},
	                    {"Factory Info", Kind::Object, true},
	                    {"Compatibility", Kind::Array, false},
	                    {"Classes", Kind::Array, true}}))
		return check.found;

	const Json& info = document["Factory Info"];
	if (check.object (info, "Factory Info",
	                  {{"Vendor", Kind::String, true},
	                   {"URL", Kind::String, true},
	                   {"E-Mail", Kind::String, true},
	                   {"Flags", Kind::Object, true}}))
	{
		check.same ("the factory vendor", info["Vendor"].get<std::string> (), factory.vendor);
		check.same ("the factory URL", info["URL"].get<std::string> (), factory.url);
		check.same ("the factory e-mail", info["E-Mail"].get<std::string> (), factory.email);
		check.same ("the factory flags", factoryFlags (info["Flags"], check), factory.flags);
	}
	if (document.contains ("Compatibility"))
		checkCompatibility (check, document["Compatibility"]);

	std::vector<bool> seen (factory.classes.size (), false);
	std::set<std::string> listedSnapshots;
	const Json& classes = document["Classes"];
	for (std::size_t i = 0; i < classes.size (); ++i)
		checkClass (check, classes[i], "Classes[" + std::to_string (i) + "]", factory, seen, bundle, listedSnapshots);
	for (std::size_t i = 0; i < seen.size (); ++i)
		if (!seen[i])
			check.found.push_back ("class " + factory.classes[i].name + " of the module is missing");

	// Hosts show every snapshot image the bundle holds, so each must be listed.
	std::error_code error;
	const auto folder = std::filesystem::u8path (bundle + "/" + kSnapshotFolder);
	for (const auto& file : std::filesystem::directory_iterator (folder, error))
	{
		const std::string path = std::string (kSnapshotFolder) + "/" + file.path ().filename ().u8string ();
		if (file.path ().extension () == ".png" && !listedSnapshots.count (path))
			check.found.push_back ("snapshot " + path + " is in the bundle but not listed");
	}
	return check.found;
}

} // namespace moduleinfocheck
