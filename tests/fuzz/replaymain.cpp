// Without libFuzzer: runs the target's entry function once for each file named
// on the command line, or for each file inside a named folder. A broken promise
// aborts the program, so the replay fails on the input that shows it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);
// Optional, as for libFuzzer: a target's one-time set-up.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv) __attribute__ ((weak));

namespace {

void replayFile (const std::filesystem::path& file)
{
	std::ifstream in (file, std::ios::binary);
	const std::vector<std::uint8_t> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char> ());
	std::printf ("%s (%zu bytes)\n", file.string ().c_str (), bytes.size ());
	std::fflush (stdout);
	LLVMFuzzerTestOneInput (bytes.data (), bytes.size ());
}

} // namespace

int main (int argc, char** argv)
{
	if (LLVMFuzzerInitialize)
		LLVMFuzzerInitialize (&argc, &argv);
	std::size_t replayed = 0;
	for (int i = 1; i < argc; ++i)
	{
		const std::filesystem::path path (argv[i]);
		if (!std::filesystem::is_directory (path))
		{
			replayFile (path);
			++replayed;
			continue;
		}
		std::vector<std::filesystem::path> files;
		for (const auto& entry : std::filesystem::directory_iterator (path))
			if (entry.is_regular_file ())
				files.push_back (entry.path ());
		std::sort (files.begin (), files.end ());
		for (const auto& file : files)
			replayFile (file);
		replayed += files.size ();
	}
	if (replayed == 0)
	{
		std::fprintf (stderr, "no input to replay\n");
		return 1;
	}
	return 0;
}
