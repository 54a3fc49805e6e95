#include "runsummary.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace lumbrahost {
namespace {

constexpr int kSpreadBuckets = 8;

std::string countsLine (const std::array<std::size_t, static_cast<std::size_t> (MidiKind::Count)>& counts)
{
	std::string line;
	for (std::size_t k = 0; k < counts.size (); ++k)
	{
		if (counts[k] == 0)
			continue;
		line += (line.empty () ? "" : ", ") + std::string (kindName (static_cast<MidiKind> (k))) + " " +
		        std::to_string (counts[k]);
	}
	return line.empty () ? "none" : line;
}

std::string milliseconds (double samples, double sampleRate)
{
	char text[32];
	std::snprintf (text, sizeof text, "%.1f ms", samples * 1000.0 / sampleRate);
	return text;
}

std::string seconds (double samples, double sampleRate)
{
	char text[32];
	std::snprintf (text, sizeof text, "%.3f s", samples / sampleRate);
	return text;
}

void printSpread (std::ostream& out, const TargetValues& target, double sampleRate)
{
	const std::vector<std::int64_t>& samples = target.samples;
	const std::vector<std::uint8_t>& values = target.values;
	out << "target CC " << target.controller () << " on channel 1: ";
	if (values.empty ())
	{
		out << "no values\n";
		return;
	}
	const auto [lowest, highest] = std::minmax_element (values.begin (), values.end ());
	out << values.size () << (values.size () == 1 ? " value, " : " values, ") << int (*lowest) << ".." << int (*highest)
	    << ", from " << seconds (samples.front (), sampleRate) << " to " << seconds (samples.back (), sampleRate)
	    << "\n";
	if (values.size () > 1)
	{
		std::vector<std::int64_t> gaps (samples.size () - 1);
		for (std::size_t i = 1; i < samples.size (); ++i)
			gaps[i - 1] = samples[i] - samples[i - 1];
		const auto [shortest, longest] = std::minmax_element (gaps.begin (), gaps.end ());
		const std::int64_t minGap = *shortest, maxGap = *longest;
		std::nth_element (gaps.begin (), gaps.begin () + static_cast<std::ptrdiff_t> (gaps.size () / 2), gaps.end ());
		out << "  gaps between values: min " << milliseconds (minGap, sampleRate) << ", median "
		    << milliseconds (gaps[gaps.size () / 2], sampleRate) << ", max " << milliseconds (maxGap, sampleRate)
		    << "\n";
	}

	// Equal stretches of the span from the first value to the last.
	const std::int64_t first = samples.front ();
	const std::int64_t span = samples.back () - first + 1;
	std::size_t i = 0;
	for (int b = 0; b < kSpreadBuckets; ++b)
	{
		const std::int64_t from = first + span * b / kSpreadBuckets;
		const std::int64_t to = first + span * (b + 1) / kSpreadBuckets;
		int count = 0, low = 128, high = -1;
		for (; i < samples.size () && samples[i] < to; ++i)
		{
			++count;
			low = std::min (low, int (values[i]));
			high = std::max (high, int (values[i]));
		}
		out << "  " << seconds (from, sampleRate) << " .. " << seconds (to, sampleRate) << ": " << count
		    << (count == 1 ? " value" : " values");
		if (count > 0)
			out << " (" << low << ".." << high << ")";
		out << "\n";
	}
}

} // namespace

void printSummary (std::ostream& out, const RunResult& run, const SummaryFacts& facts, const TargetValues& target)
{
	out << "processed " << seconds (run.samples, facts.sampleRate) << " at " << facts.sampleRate << " Hz in "
	    << run.blocks << " blocks of " << facts.blockSize << "\n";
	out << "events in:  " << countsLine (run.in) << "\n";
	out << "  sent as " << run.sentAsEvents << " events and " << run.sentAsParameters << " mapped parameter changes";
	if (run.dropped > 0)
		out << "; " << run.dropped << " not deliverable to a VST 3 plug-in";
	if (run.overLimit > 0)
		out << "; " << run.overLimit << " not sent, beyond " << kMostEventsPerBlock << " events or "
		    << kMostPointsPerBlock << " parameter changes in one block";
	out << "\n";
	out << "events out: " << countsLine (run.out) << "\n";
	if (target.controller () >= 0)
		printSpread (out, target, facts.sampleRate);
}

void EventPrinter::message (std::int64_t sample, const MidiMessage& message)
{
	out << sample << '\t' << ((message.bytes[0] & 0x0F) + 1) << '\t' << kindName (kindOf (message));
	for (std::size_t i = 1; i < message.size; ++i)
		out << '\t' << static_cast<int> (message.bytes[i]);
	out << '\n';
}

} // namespace lumbrahost
