// Compares the plug-in's process () with the least a MIDI pass-through can do,
// in one process on one core: the copy floor and the relay come from a module
// of their own and are called through the same interfaces as the plug-in. Each
// round measures every subject on every workload, in turns, and the medians of
// cycles per call are printed as JSON for scripts/benchmark-ratios.py.
//
//   lumbra_process_ratios [--rounds N] [--workload NAME] [--subject lumbra|relay|copy]
//                         [--compare BUNDLE]
//   (one workload or subject, for profiling; --compare measures another build of
//   the plug-in alongside, as "candidate")
#include "cyclecounter.h"
#include "subjects.h"
#include "workloads.h"

#ifdef LUMBRA_COUNT_ALLOCATIONS
#include "allocationcounter.h"
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace ratios {
namespace {

double median (std::vector<double> values)
{
	std::sort (values.begin (), values.end ());
	const std::size_t n = values.size ();
	return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/** What reading the counter twice costs, so that it is not counted as work. */
double counterOverhead (const CycleCounter& counter)
{
	std::vector<double> samples;
	for (int i = 0; i < 101; ++i)
	{
		const std::uint64_t start = counter.now ();
		samples.push_back (static_cast<double> (counter.now () - start));
	}
	return median (samples);
}

void processOnce (Subject& subject, const Workload& w, int call)
{
	hostkit::ProcessBlock& block = w.blockForCall (call);
	block.outputEvents.clear ();
	subject.audio->process (block.data);
}

int run (int rounds, const std::string& only, const std::string& onlySubject, const std::string& compared)
{
	const int core = pinToCurrentCore ();
	CycleCounter counter;
	const double overhead = counterOverhead (counter);

	std::string error;
	auto plugin = hostkit::PluginModule::load (LUMBRA_BUNDLE_PATH, error);
	auto references = plugin ? hostkit::PluginModule::load (RELAY_MODULE_PATH, error) : nullptr;
	auto other = references && !compared.empty () ? hostkit::PluginModule::load (compared, error) : nullptr;
	if (!plugin || !references || (!compared.empty () && !other))
	{
		std::fprintf (stderr, "%s\n", error.c_str ());
		return 1;
	}
	std::vector<Workload> workloads = makeWorkloads ();
	if (!only.empty ())
		workloads.erase (
		    std::remove_if (workloads.begin (), workloads.end (), [&] (const Workload& w) { return w.name != only; }),
		    workloads.end ());
	Subject lumbra ("lumbra", *plugin, "qen Lumbra");
	Subject relay ("relay", *references, "Relay");
	Subject copy ("copy", *references, "Copy floor");
	std::vector<Subject*> subjects = {&lumbra, &relay, &copy};
	std::unique_ptr<Subject> candidate;
	if (other)
	{
		candidate = std::make_unique<Subject> ("candidate", *other, "qen Lumbra");
		subjects.push_back (candidate.get ());
	}
	if (!onlySubject.empty ())
		subjects.erase (std::remove_if (subjects.begin (), subjects.end (),
		                                [&] (const Subject* s) { return s->label != onlySubject; }),
		                subjects.end ());
	for (Workload& w : workloads)
		if (w.prelude)
			for (Subject* s : subjects)
				s->audio->process (w.prelude->data);

	// samples[workload][subject]: cycles per call, one per round.
	std::vector<std::vector<std::vector<double>>> samples (workloads.size (),
	                                                       std::vector<std::vector<double>> (subjects.size ()));
	std::vector<std::vector<std::size_t>> outputs (workloads.size (), std::vector<std::size_t> (subjects.size ()));
	std::size_t heapCalls = 0;
	for (int round = 0; round < rounds; ++round)
		for (std::size_t w = 0; w < workloads.size (); ++w)
			for (std::size_t k = 0; k < subjects.size (); ++k)
			{
				// Turns rotate, so no subject always runs after the same one.
				const std::size_t s = (k + static_cast<std::size_t> (round)) % subjects.size ();
				Workload& load = workloads[w];
				processOnce (*subjects[s], load, 0);
				processOnce (*subjects[s], load, 1);
#ifdef LUMBRA_COUNT_ALLOCATIONS
				alloccount::start ();
#endif
				const std::uint64_t start = counter.now ();
				for (int r = 0; r < load.repetitions; ++r)
					processOnce (*subjects[s], load, r);
				const std::uint64_t end = counter.now ();
#ifdef LUMBRA_COUNT_ALLOCATIONS
				const std::size_t seen = alloccount::stop ();
				if (subjects[s] == &lumbra)
					heapCalls += seen;
#endif
				samples[w][s].push_back ((static_cast<double> (end - start) - overhead) / load.repetitions);
				outputs[w][s] = load.block->outputEvents.all ().size () +
				                (load.alternate ? load.alternate->outputEvents.all ().size () : 0);
			}

	std::printf ("{\n  \"cpu\": \"%s\",\n  \"core\": %d,\n  \"unit\": \"%s\",\n  \"rounds\": %d,\n",
	             cpuModel ().c_str (), core, counter.unit ().c_str (), rounds);
#ifdef LUMBRA_COUNT_ALLOCATIONS
	std::printf ("  \"heap_calls\": %zu,\n", heapCalls);
#else
	std::printf ("  \"heap_calls\": null,\n");
#endif
	const auto indexOf = [&] (const Subject& subject) {
		const auto found = std::find (subjects.begin (), subjects.end (), &subject);
		return found == subjects.end () ? subjects.size () : static_cast<std::size_t> (found - subjects.begin ());
	};
	// Ratios are taken round by round, between measurements made moments apart, and
	// their median reported: load elsewhere on the machine then cancels out.
	const auto ratioMedian = [&] (std::size_t wa, std::size_t sa, std::size_t wb, std::size_t sb) {
		std::vector<double> ratios;
		if (sa < subjects.size () && sb < subjects.size ())
			for (std::size_t r = 0; r < samples[wa][sa].size (); ++r)
				ratios.push_back (samples[wa][sa][r] / samples[wb][sb][r]);
		return ratios.empty () ? 0.0 : median (ratios);
	};
	const std::size_t lumbraIndex = indexOf (lumbra);
	std::printf ("  \"workloads\": {\n");
	for (std::size_t w = 0; w < workloads.size (); ++w)
	{
		std::printf ("    \"%s\": {\"events\": %d", workloads[w].name.c_str (), workloads[w].events);
		for (std::size_t s = 0; s < subjects.size (); ++s)
			std::printf (", \"%s\": %.1f, \"%s_outputs\": %zu", subjects[s]->label.c_str (), median (samples[w][s]),
			             subjects[s]->label.c_str (), outputs[w][s]);
		std::printf (", \"lumbra_per_relay\": %.3f, \"lumbra_per_copy\": %.3f",
		             ratioMedian (w, lumbraIndex, w, indexOf (relay)), ratioMedian (w, lumbraIndex, w, indexOf (copy)));
		if (candidate)
			std::printf (", \"candidate_per_lumbra\": %.3f", ratioMedian (w, indexOf (*candidate), w, lumbraIndex));
		std::printf ("}%s\n", w + 1 < workloads.size () ? "," : "");
	}
	std::printf ("  },\n");
	// The plug-in's cost at one event count against another, when both were measured.
	std::size_t many = workloads.size ();
	std::size_t few = workloads.size ();
	for (std::size_t w = 0; w < workloads.size (); ++w)
	{
		if (workloads[w].name == "notes1024_random")
			many = w;
		if (workloads[w].name == "notes128_random")
			few = w;
	}
	const bool scaled = many < workloads.size () && few < workloads.size ();
	std::printf ("  \"cost_1024_per_128\": %.3f\n}\n",
	             scaled ? ratioMedian (many, lumbraIndex, few, lumbraIndex) : 0.0);
	return 0;
}

} // namespace
} // namespace ratios

int main (int argc, char** argv)
{
	int rounds = 600;
	std::string only;
	std::string onlySubject;
	std::string compared;
	for (int i = 1; i + 1 < argc; ++i)
		if (std::strcmp (argv[i], "--rounds") == 0)
			rounds = std::max (1, std::atoi (argv[i + 1]));
		else if (std::strcmp (argv[i], "--workload") == 0)
			only = argv[i + 1];
		else if (std::strcmp (argv[i], "--subject") == 0)
			onlySubject = argv[i + 1];
		else if (std::strcmp (argv[i], "--compare") == 0)
			compared = argv[i + 1];
	try
	{
		return ratios::run (rounds, only, onlySubject, compared);
	}
	catch (const std::exception& e)
	{
		std::fprintf (stderr, "%s\n", e.what ());
		return 1;
	}
}
