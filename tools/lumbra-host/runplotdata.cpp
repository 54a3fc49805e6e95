#include "runplotdata.h"

#include "midirouting.h"

namespace lumbrahost {

PlotData plotOfRun (const SmfFile& input, const TargetValues& output, double sampleRate, double endSeconds)
{
	PlotData plot;
	plot.targetController = output.controller ();
	plot.endSeconds = endSeconds;
	const TempoMap tempo (input);
	SmfEventReader events (input);
	SmfEvent e;
	while (events.next (e))
	{
		const MidiKind kind = kindOf (e.bytes);
		if (kind == MidiKind::NoteOn)
		{
			// Many notes at one moment are one tick in the picture.
			const double seconds = tempo.secondsAt (e.tick);
			if (plot.noteOns.empty () || plot.noteOns.back () != seconds)
				plot.noteOns.push_back (seconds);
		}
		else if (kind == MidiKind::ControlChange && e.bytes[1] == plot.targetController)
		{
			const int channel = e.bytes[0] & 0x0F;
			if (channel == 0)
				plot.input.push_back ({tempo.secondsAt (e.tick), e.bytes[2]});
			else if (channel == 1)
				plot.immediate.push_back ({tempo.secondsAt (e.tick), e.bytes[2]});
		}
	}
	for (std::size_t i = 0; i < output.samples.size (); ++i)
		plot.output.push_back ({static_cast<double> (output.samples[i]) / sampleRate, output.values[i]});
	return plot;
}

} // namespace lumbrahost
