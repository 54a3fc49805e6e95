// The command-line host's MIDI-file reader on any bytes: an answer, never a
// crash. A file it accepts gives a tempo map whose times run forward, and what
// the writer makes of its events reads back as the same events.
#include "fuzzcheck.h"

#include "smf.h"

#include <cmath>
#include <vector>

using namespace lumbrahost;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
	const SmfReadResult read = parseSmf (std::vector<std::uint8_t> (data, data + size));
	if (!read.ok)
	{
		FUZZ_CHECK (!read.error.empty ());
		return 0;
	}
	const SmfFile& file = read.file;
	const TempoMap tempo (file);
	double before = 0.0;
	for (const SmfEvent& e : file.events)
	{
		FUZZ_CHECK (e.tick <= file.endTick);
		const double seconds = tempo.secondsAt (e.tick);
		FUZZ_CHECK (std::isfinite (seconds) && seconds >= before);
		before = seconds;
		FUZZ_CHECK (std::isfinite (tempo.tempoAt (e.tick)));
	}

	const SmfReadResult again = parseSmf (serialiseSmf (file.timeBase, file.events, file.endTick));
	FUZZ_CHECK (again.ok);
	FUZZ_CHECK (again.file.endTick == file.endTick);
	FUZZ_CHECK (again.file.events.size () == file.events.size ());
	for (std::size_t i = 0; i < file.events.size (); ++i)
		FUZZ_CHECK (again.file.events[i].tick == file.events[i].tick &&
		            again.file.events[i].bytes == file.events[i].bytes);
	return 0;
}
