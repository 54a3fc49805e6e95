// The test's own JACK clients around lumbra-live, two so that the graph has no
// cycle: a player that sends a list of messages from a period it picks, and a
// recorder that keeps every message it receives with its frame time. Their
// callbacks only read and fill what was made ready beforehand.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace livetest {

struct TimedMidi
{
	std::int64_t frame; ///< from the first frame the player played
	std::vector<std::uint8_t> bytes;
	bool operator== (const TimedMidi& o) const { return frame == o.frame && bytes == o.bytes; }
};

class MidiPlayer
{
public:
	/** A client `name` with the output port `out` on the server; check `failure`. */
	MidiPlayer (const std::string& server, const std::string& name);
	~MidiPlayer ();

	/** Sends the messages (frames in order) from the start of the next period. */
	void play (const std::vector<TimedMidi>& messages);
	/** The frame time the player started at; valid once playing. */
	std::int64_t startFrame () const { return base.load (); }
	bool finished () const { return done.load (); }
	std::string port () const;

	std::string failure;

private:
	static int process (jack_nframes_t frames, void* arg);

	jack_client_t* client = nullptr;
	jack_port_t* out = nullptr;
	std::vector<TimedMidi> schedule;
	std::size_t next = 0;
	std::atomic<bool> armed {false};
	std::atomic<bool> started {false};
	std::atomic<bool> done {false};
	std::atomic<std::int64_t> base {0};
};

class MidiRecorder
{
public:
	MidiRecorder (const std::string& server, const std::string& name, std::size_t room = 65536);
	~MidiRecorder ();

	/** What came in so far, frames as absolute frame times. */
	std::vector<TimedMidi> received () const;
	std::size_t count () const { return filled.load (); }
	int xruns () const { return xrunCount.load (); }
	std::string port () const;

	std::string failure;

private:
	static int process (jack_nframes_t frames, void* arg);
	static int xrun (void* arg);

	struct Slot
	{
		std::int64_t frame;
		std::uint8_t size;
		std::uint8_t bytes[3];
	};
	jack_client_t* client = nullptr;
	jack_port_t* in = nullptr;
	std::vector<Slot> slots;
	std::atomic<std::size_t> filled {0};
	std::atomic<int> xrunCount {0};
};

} // namespace livetest
