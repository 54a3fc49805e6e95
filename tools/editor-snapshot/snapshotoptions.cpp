#include "snapshotoptions.h"

#include <sstream>

namespace editorsnapshot {
namespace {

/** "100,150" into its percentages; false for anything but the editor's three scales. */
bool parseScales (const std::string& text, std::vector<int>& scales)
{
	scales.clear ();
	std::istringstream items (text);
	std::string item;
	while (std::getline (items, item, ','))
	{
		if (item != "100" && item != "150" && item != "200")
			return false;
		scales.push_back (std::stoi (item));
	}
	return !scales.empty ();
}

} // namespace

const char* usageText ()
{
	return "Usage: lumbra-editor-snapshot [options] [TITLE=VALUE ...]\n"
	       "Opens the plug-in's editor as a host does, in memory, and saves it as PNG files:\n"
	       "editor-100.png, editor-150.png, editor-200.png (and editor-<scale>-menu.png with --menu).\n"
	       "Each scale is chosen in the editor's own UI scale menu, as a user chooses it.\n"
	       "\n"
	       "  TITLE=VALUE          set a parameter first by its title, e.g. Interval=20 Step=3 \"Target CC=74\"\n"
	       "  --scales LIST        UI scales in percent, comma-separated (default 100,150,200)\n"
	       "  --menu               also save each scale with the UI scale menu open\n"
	       "  --out FOLDER         where the files go (default: the current folder)\n"
	       "  --bundle PATH        the plug-in bundle (default: the one built with this program,\n"
	       "                       or $LUMBRA_BUNDLE when set)\n"
	       "  --help               show this text\n";
}

std::string parseOptions (const std::vector<std::string>& args, SnapshotOptions& options)
{
	for (std::size_t i = 0; i < args.size (); ++i)
	{
		const std::string& arg = args[i];
		if (arg.rfind ("--", 0) != 0)
		{
			const auto equals = arg.find ('=');
			if (equals == std::string::npos || equals == 0)
				return "unexpected argument '" + arg + "'";
			options.parameters.emplace_back (arg.substr (0, equals), arg.substr (equals + 1));
			continue;
		}
		const auto takeValue = [&] (std::string& value) {
			if (i + 1 >= args.size ())
				return false;
			value = args[++i];
			return !value.empty ();
		};
		std::string value;
		if (arg == "--help")
			options.help = true;
		else if (arg == "--menu")
			options.withMenu = true;
		else if (arg == "--bundle")
		{
			if (!takeValue (value))
				return "--bundle needs a path";
			options.bundle = value;
		}
		else if (arg == "--out")
		{
			if (!takeValue (value))
				return "--out needs a folder";
			options.outputFolder = value;
		}
		else if (arg == "--scales")
		{
			if (!takeValue (value) || !parseScales (value, options.scales))
				return "--scales needs a list of 100, 150 and 200";
		}
		else
			return "unknown option " + arg;
	}
	return {};
}

} // namespace editorsnapshot
