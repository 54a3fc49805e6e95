// A broken promise of the plug-in ends the fuzz run: the fuzzer keeps the input
// that led there, and a corpus replay fails.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void fail (const char* file, int line, const char* condition)
{
	std::fprintf (stderr, "%s:%d: broken: %s\n", file, line, condition);
	std::fflush (stderr);
	std::abort ();
}

} // namespace fuzz

#define FUZZ_CHECK(condition)                                                                                          \
	do                                                                                                                 \
	{                                                                                                                  \
		if (!(condition))                                                                                              \
			::fuzz::fail (__FILE__, __LINE__, #condition);                                                             \
	} while (false)
