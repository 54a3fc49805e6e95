// The command line of lumbra-editor-snapshot.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace editorsnapshot {

struct SnapshotOptions
{
	std::string bundle;
	std::string outputFolder = ".";
	/** UI scales in percent, in the order given. */
	std::vector<int> scales {100, 150, 200};
	bool withMenu = false;
	bool help = false;
	/** (title, value text) in the order given. */
	std::vector<std::pair<std::string, std::string>> parameters;
};

/** Parses the arguments after the program name; an empty string on success, else the reason. */
std::string parseOptions (const std::vector<std::string>& args, SnapshotOptions& options);

const char* usageText ();

} // namespace editorsnapshot
