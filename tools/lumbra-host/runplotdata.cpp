#include "runplotdata.h"

namespace lumbrahost {

PlotData plotOfRun (const SmfFile& input, const RunResult& run, double sampleRate, int targetController)
{
	PlotData plot;
	plot.targetController = targetController;
	plot.endSeconds = static_cast<double> (run.samples) / sampleRate;
	const TempoMap tempo (input);
	for (const SmfEvent& e : input.events)
	{
		const MidiKind kind = kindOf (e.bytes);
		const double seconds = tempo.secondsAt (e.tick);
		if (kind == MidiKind::NoteOn)
		{
			// Many notes at one moment are one tick in the picture.
			if (plot.noteOns.empty () || plot.noteOns.back () != seconds)
				plot.noteOns.push_back (seconds);
		}
		else if (kind == MidiKind::ControlChange && e.bytes[1] == targetController)
		{
			const int channel = e.bytes[0] & 0x0F;
			if (channel == 0)
				plot.input.push_back ({seconds, e.bytes[2]});
			else if (channel == 1)
				plot.immediate.push_back ({seconds, e.bytes[2]});
		}
	}
	for (const TimedMessage& m : run.output)
		if (m.bytes.size () == 3 && m.bytes[0] == 0xB0 && m.bytes[1] == targetController)
			plot.output.push_back ({static_cast<double> (m.sample) / sampleRate, m.bytes[2]});
	return plot;
}

} // namespace lumbrahost
