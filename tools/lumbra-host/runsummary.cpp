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

struct TargetValue
{
	std::int64_t sample;
	int value;
};

void printSpread (std::ostream& out, const RunResult& run, const SummaryFacts& facts)
{
	std::vector<TargetValue> values;
	for (const TimedMessage& m : run.output)
		if (m.bytes.size () == 3 && m.bytes[0] == 0xB0 && m.bytes[1] == facts.targetController)
			values.push_back ({m.sample, m.bytes[2]});
	out << "target CC " << facts.targetController << " on channel 1: ";
	if (values.empty ())
	{
		out << "no values\n";
		return;
	}
	const auto [lowest, highest] = std::minmax_element (
	    values.begin (), values.end (), [] (const TargetValue& a, const TargetValue& b) { return a.value < b.value; });
	out << values.size () << (values.size () == 1 ? " value, " : " values, ") << lowest->value << ".." << highest->value << ", from "
	    << seconds (values.front ().sample, facts.sampleRate) << " to " << seconds (values.back ().sample, facts.sampleRate)
	    << "\n";
	if (values.size () > 1)
	{
		std::vector<std::int64_t> gaps;
		for (std::size_t i = 1; i < values.size (); ++i)
			gaps.push_back (values[i].sample - values[i - 1].sample);
		std::sort (gaps.begin (), gaps.end ());
		out << "  gaps between values: min " << milliseconds (gaps.front (), facts.sampleRate) << ", median "
		    << milliseconds (gaps[gaps.size () / 2], facts.sampleRate) << ", max "
		    << milliseconds (gaps.back (), facts.sampleRate) << "\n";
	}

	// Equal stretches of the span from the first value to the last.
	const std::int64_t first = values.front ().sample;
	const std::int64_t span = values.back ().sample - first + 1;
	for (int b = 0; b < kSpreadBuckets; ++b)
	{
		const std::int64_t from = first + span * b / kSpreadBuckets;
		const std::int64_t to = first + span * (b + 1) / kSpreadBuckets;
		int count = 0, low = 128, high = -1;
		for (const TargetValue& v : values)
			if (v.sample >= from && v.sample < to)
			{
				++count;
				low = std::min (low, v.value);
				high = std::max (high, v.value);
			}
		out << "  " << seconds (from, facts.sampleRate) << " .. " << seconds (to, facts.sampleRate) << ": " << count
		    << (count == 1 ? " value" : " values");
		if (count > 0)
			out << " (" << low << ".." << high << ")";
		out << "\n";
	}
}

} // namespace

void printSummary (std::ostream& out, const RunResult& run, const SummaryFacts& facts)
{
	out << "processed " << seconds (run.samples, facts.sampleRate) << " at " << facts.sampleRate << " Hz in "
	    << run.blocks << " blocks of " << facts.blockSize << "\n";
	out << "events in:  " << countsLine (run.in) << "\n";
	out << "  sent as " << run.sentAsEvents << " events and " << run.sentAsParameters << " mapped parameter changes";
	if (run.dropped > 0)
		out << "; " << run.dropped << " not deliverable to a VST 3 plug-in";
	out << "\n";
	out << "events out: " << countsLine (run.out) << "\n";
	if (facts.targetController >= 0)
		printSpread (out, run, facts);
}

void printEvents (std::ostream& out, const RunResult& run)
{
	for (const TimedMessage& m : run.output)
	{
		out << m.sample << '\t' << ((m.bytes[0] & 0x0F) + 1) << '\t' << kindName (kindOf (m.bytes));
		for (std::size_t i = 1; i < m.bytes.size (); ++i)
			out << '\t' << static_cast<int> (m.bytes[i]);
		out << '\n';
	}
}

} // namespace lumbrahost
