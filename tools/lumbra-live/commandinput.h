// Standard input read a line at a time without blocking, for a loop that has
// other things to watch; its end is noted, not taken as a command.
#pragma once

#include <string>
#include <vector>

namespace lumbralive {

class CommandInput
{
public:
	/** Waits at most `timeoutMs` for input and returns the complete lines that came. */
	std::vector<std::string> poll (int timeoutMs);
	bool ended () const { return closed; }

private:
	std::string partial;
	bool closed = false;
};

} // namespace lumbralive
