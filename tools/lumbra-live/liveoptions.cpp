#include "liveoptions.h"

namespace lumbralive {

const char* usageText ()
{
	return "Usage: lumbra-live [options] [TITLE=VALUE ...]\n"
	       "Runs the plug-in as a JACK MIDI filter: what comes into <client>:midi_in goes out of\n"
	       "<client>:midi_out through the plug-in, in the same period.\n"
	       "\n"
	       "  TITLE=VALUE          set a parameter by its title, e.g. Interval=10 \"Target CC=1\"\n"
	       "  --server NAME        the JACK server to join (default: the default server)\n"
	       "  --name CLIENT        the JACK client name (default lumbra)\n"
	       "  --connect-in PORT    connect PORT to midi_in at start (repeatable)\n"
	       "  --connect-out PORT   connect midi_out to PORT at start (repeatable)\n"
	       "  --preset FILE        load a .vstpreset file before the parameters are set\n"
	       "  --editor             open the plug-in's editor in a window; closing it quits\n"
	       "  --bundle PATH        the plug-in bundle (default: the one lumbra-host loads)\n"
	       "  --version            show the version\n"
	       "  --help               show this text\n"
	       "\n"
	       "Commands on standard input, one a line: TITLE=VALUE, save FILE, quit.\n";
}

std::string parseOptions (const std::vector<std::string>& args, LiveOptions& options)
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
		std::string name = arg;
		std::string value;
		bool hasValue = false;
		if (const auto equals = arg.find ('='); equals != std::string::npos)
		{
			name = arg.substr (0, equals);
			value = arg.substr (equals + 1);
			hasValue = true;
		}
		const auto takeValue = [&] () -> bool {
			if (!hasValue)
			{
				if (i + 1 >= args.size ())
					return false;
				value = args[++i];
			}
			return !value.empty ();
		};

		if (name == "--help")
			options.help = true;
		else if (name == "--version")
			options.version = true;
		else if (name == "--editor")
			options.editor = true;
		else if (name == "--server")
		{
			if (!takeValue ())
				return "--server needs a JACK server name";
			options.server = value;
		}
		else if (name == "--name")
		{
			if (!takeValue ())
				return "--name needs a JACK client name";
			options.clientName = value;
		}
		else if (name == "--connect-in" || name == "--connect-out")
		{
			if (!takeValue ())
				return name + " needs a JACK port name";
			(name == "--connect-in" ? options.connectIn : options.connectOut).push_back (value);
		}
		else if (name == "--preset")
		{
			if (!takeValue ())
				return "--preset needs a .vstpreset file";
			options.preset = value;
		}
		else if (name == "--bundle")
		{
			if (!takeValue ())
				return "--bundle needs a path";
			options.bundle = value;
		}
		else
			return "unknown option " + name;
	}
	return {};
}

} // namespace lumbralive
