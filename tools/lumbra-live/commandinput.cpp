#include "commandinput.h"

#include <poll.h>
#include <unistd.h>

#include <thread>

namespace lumbralive {

std::vector<std::string> CommandInput::poll (int timeoutMs)
{
	std::vector<std::string> lines;
	if (closed)
	{
		std::this_thread::sleep_for (std::chrono::milliseconds (timeoutMs));
		return lines;
	}
	pollfd in {STDIN_FILENO, POLLIN, 0};
	if (::poll (&in, 1, timeoutMs) <= 0)
		return lines;
	char buffer[4096];
	const ssize_t n = read (STDIN_FILENO, buffer, sizeof buffer);
	if (n <= 0)
	{
		closed = true;
		if (!partial.empty ())
			lines.push_back (partial);
		partial.clear ();
		return lines;
	}
	partial.append (buffer, static_cast<std::size_t> (n));
	for (std::size_t end; (end = partial.find ('\n')) != std::string::npos;)
	{
		std::string line = partial.substr (0, end);
		if (!line.empty () && line.back () == '\r')
			line.pop_back ();
		lines.push_back (line);
		partial.erase (0, end + 1);
	}
	return lines;
}

} // namespace lumbralive
