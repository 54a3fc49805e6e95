// Runs the messages of a MIDI file through a hosted plug-in, block by block, at
// their sample positions, and collects what the plug-in sends back.
#pragma once

#include "midirouting.h"
#include "pluginhost.h"
#include "smf.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumbrahost {

struct TimedMessage
{
	std::int64_t sample;
	std::vector<std::uint8_t> bytes;
};

struct RunResult
{
	std::vector<TimedMessage> output;
	std::array<std::size_t, static_cast<std::size_t> (MidiKind::Count)> in {};
	std::array<std::size_t, static_cast<std::size_t> (MidiKind::Count)> out {};
	std::size_t sentAsEvents = 0;
	std::size_t sentAsParameters = 0;
	std::size_t dropped = 0; ///< messages a VST 3 host has no way to send
	std::int64_t samples = 0;
	std::int64_t blocks = 0;
};

/** When the last message that is not a meta event falls. */
double lastMessageSeconds (const SmfFile& file);

/** Processes from the start of the file to its last message, then on while the plug-in
    keeps sending (a smoothing ramp finishing), until one second passes without output. */
RunResult runMidiFile (PluginHost& host, const SmfFile& file, double sampleRate, Steinberg::int32 blockSize);

/** The output as file events: the input's tempo and time signatures, then the messages
    at the ticks nearest their sample positions. */
std::vector<SmfEvent> outputFileEvents (const SmfFile& input, const RunResult& run, double sampleRate);

} // namespace lumbrahost
