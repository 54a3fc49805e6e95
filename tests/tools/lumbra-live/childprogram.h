// A program started by a test with its standard streams on pipes: lines written
// to its input, its output read as it comes, every wait bounded.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace livetest {

class ChildProgram
{
public:
	explicit ChildProgram (const std::vector<std::string>& argv);
	~ChildProgram ();
	ChildProgram (const ChildProgram&) = delete;
	ChildProgram& operator= (const ChildProgram&) = delete;

	void write (const std::string& text);
	/** Reads the output until it holds `text` or `timeoutMs` passes; whether it does. */
	bool waitForOutput (const std::string& text, int timeoutMs);
	void signal (int number);
	/** Ends the program's input, as a pipe from a finished command does. */
	void closeInput ();
	bool running ();
	/** Waits for the end; the exit status, or -1 when it did not end in time or ended by a signal. */
	int wait (int timeoutMs);

	const std::string& output () const { return out; }
	const std::string& errors () const { return err; }

private:
	void readAvailable (int timeoutMs);

	pid_t pid = -1;
	int input = -1;
	int outFd = -1;
	int errFd = -1;
	bool ended = false;
	int status = -1;
	std::string out;
	std::string err;
};

} // namespace livetest
