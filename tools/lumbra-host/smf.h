// Standard MIDI Files: reading any byte sequence into events with their ticks,
// or a one-line reason it is not a MIDI file; the tempo map that turns ticks
// into seconds and back; and writing events as a format-0 file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumbrahost {

struct SmfEvent
{
	std::uint64_t tick = 0;
	std::uint16_t track = 0;
	/** The complete message: status and data bytes for channel messages,
	    0xFF type data... for meta events, 0xF0/0xF7 data... for system exclusive. */
	std::vector<std::uint8_t> bytes;

	bool isChannelMessage () const { return !bytes.empty () && bytes[0] >= 0x80 && bytes[0] < 0xF0; }
	bool isMeta (std::uint8_t type) const { return bytes.size () >= 2 && bytes[0] == 0xFF && bytes[1] == type; }
};

inline constexpr std::uint8_t kMetaTempo = 0x51;
inline constexpr std::uint8_t kMetaTimeSignature = 0x58;

struct SmfTimeBase
{
	/** Ticks per quarter note; 0 for SMPTE timing. */
	std::uint16_t ticksPerQuarter = 480;
	/** SMPTE timing: frames per second (24, 25, 29 meaning 29.97, 30) and ticks per frame. */
	int smpteFps = 0;
	int ticksPerFrame = 0;
};

struct SmfFile
{
	int format = 0;
	SmfTimeBase timeBase;
	std::uint16_t trackCount = 0;
	/** Every event of every track, ordered by tick, then by track, then as stored. */
	std::vector<SmfEvent> events;
	/** The latest end-of-track tick. */
	std::uint64_t endTick = 0;
};

struct SmfReadResult
{
	bool ok = false;
	std::string error; ///< why the bytes are not a Standard MIDI File
	SmfFile file;
};

SmfReadResult parseSmf (const std::vector<std::uint8_t>& bytes);

/** Reads a file from disk; a missing or unreadable file is an error like a corrupt one. */
SmfReadResult readSmfFile (const std::string& path);

/** Ticks to seconds and back, from the tempo events of a file. */
class TempoMap
{
public:
	explicit TempoMap (const SmfFile& file);

	double secondsAt (std::uint64_t tick) const;
	/** The nearest tick to a time. */
	std::uint64_t tickAt (double seconds) const;
	/** Quarter notes per minute at a tick (120 without tempo events or with SMPTE timing). */
	double tempoAt (std::uint64_t tick) const;

private:
	struct Segment
	{
		std::uint64_t tick;
		double seconds;
		double secondsPerTick;
	};
	std::vector<Segment> segments;
	std::uint16_t ticksPerQuarter;
};

/** Writes events (meta, channel and system exclusive alike) as a format-0 file, in
    the order given within a tick. False with `error` set when the file cannot be written. */
bool writeSmfFile (const std::string& path, const SmfTimeBase& timeBase, std::vector<SmfEvent> events,
                   std::uint64_t endTick, std::string& error);

/** The bytes of such a file. */
std::vector<std::uint8_t> serialiseSmf (const SmfTimeBase& timeBase, std::vector<SmfEvent> events,
                                        std::uint64_t endTick);

} // namespace lumbrahost
