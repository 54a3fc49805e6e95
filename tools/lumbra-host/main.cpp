// lumbra-host: runs a Standard MIDI File through the plug-in exactly as a host
// would and writes the plug-in's MIDI output to another file.
#include "hostoptions.h"
#include "midirun.h"
#include "pluginhost.h"
#include "runplotdata.h"
#include "runsummary.h"
#include "smf.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>

using namespace lumbrahost;

namespace {

constexpr double kLongestRunSeconds = 6 * 3600.0;

std::string fileName (const std::string& path)
{
	const auto slash = path.find_last_of ("/\\");
	return slash == std::string::npos ? path : path.substr (slash + 1);
}

int fail (const std::string& message, int status = 1)
{
	std::cerr << "lumbra-host: " << message << "\n";
	return status;
}

int run (const std::vector<std::string>& args)
{
	HostOptions options;
	if (const std::string problem = parseOptions (args, options); !problem.empty ())
		return fail (problem + " (see --help)", 2);
	if (options.help)
	{
		std::cout << usageText ();
		return 0;
	}
	if (options.bundle.empty ())
	{
		const char* fromEnvironment = std::getenv ("LUMBRA_BUNDLE");
		options.bundle = fromEnvironment && *fromEnvironment ? fromEnvironment : LUMBRA_HOST_DEFAULT_BUNDLE;
	}

	const SmfReadResult input = readSmfFile (options.input);
	if (!input.ok)
		return fail ("cannot read MIDI file '" + options.input + "': " + input.error);

	// Far-off ticks in a damaged file would otherwise mean hours of processing.
	if (const double length = lastMessageSeconds (input.file); length > kLongestRunSeconds)
		return fail ("MIDI file '" + options.input + "' runs " + std::to_string (static_cast<long> (length / 3600)) +
		             " hours; lumbra-host takes files of up to 6 hours");

	std::string error;
	std::unique_ptr<PluginHost> host = PluginHost::open (options.bundle, error);
	if (!host)
		return fail ("cannot load plug-in bundle '" + options.bundle + "': " + error);
	for (const auto& [title, value] : options.parameters)
		if (const std::string problem = host->setParameter (title, value); !problem.empty ())
			return fail (problem);
	if (const std::string problem = host->startProcessing (options.sampleRate, options.blockSize); !problem.empty ())
		return fail (problem);

	double target = -1;
	const bool hasTarget = host->plainValue ("Target CC", target);
	const int targetController = hasTarget ? static_cast<int> (std::lround (target)) : -1;
	std::string title = fileName (options.input) + " through " + host->name ();
	for (const std::string& setting : host->settings ())
		title += (title.find (':') == std::string::npos ? ": " : ", ") + setting;
	const RunResult result = runMidiFile (*host, input.file, options.sampleRate, options.blockSize);
	host.reset ();

	if (!options.plot.empty ())
	{
		PlotData plot = plotOfRun (input.file, result, options.sampleRate, targetController);
		plot.title = title;
		if (!writeRunPlot (plot, options.bundle + "/Contents/Resources/Fonts", options.plot, error))
			return fail (error);
	}

	const std::vector<SmfEvent> events = outputFileEvents (input.file, result, options.sampleRate);
	std::uint64_t endTick = input.file.endTick;
	for (const SmfEvent& e : events)
		endTick = std::max (endTick, e.tick);
	if (!writeSmfFile (options.output, input.file.timeBase, events, endTick, error))
		return fail ("cannot write MIDI file '" + options.output + "': " + error);

	if (options.listEvents)
		printEvents (std::cout, result);
	printSummary (std::cout, result, {options.sampleRate, options.blockSize, targetController});
	if (!options.plot.empty ())
		std::cout << "plot: " << options.plot << "\n";
	return 0;
}

} // namespace

int main (int argc, char** argv)
{
	try
	{
		return run (std::vector<std::string> (argv + 1, argv + argc));
	}
	catch (const std::exception& e)
	{
		return fail (std::string ("internal error: ") + e.what ());
	}
	catch (...)
	{
		return fail ("internal error");
	}
}
