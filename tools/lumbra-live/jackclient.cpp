#include "jackclient.h"

#include <jack/midiport.h>

#include <cerrno>

namespace lumbralive {

namespace {

/** The period's MIDI in JACK's port buffers. */
class JackPeriodMidi final : public PeriodMidi
{
public:
	JackPeriodMidi (void* in, void* out) : in (in), out (out) {}

	std::uint32_t inputCount () noexcept override { return jack_midi_get_event_count (in); }

	bool input (std::uint32_t index, std::uint32_t& frame, const std::uint8_t*& bytes,
	            std::size_t& size) noexcept override
	{
		jack_midi_event_t event;
		if (jack_midi_event_get (&event, in, index) != 0)
			return false;
		frame = event.time;
		bytes = event.buffer;
		size = event.size;
		return true;
	}

	bool output (std::uint32_t frame, const std::uint8_t* bytes, std::size_t size) noexcept override
	{
		return jack_midi_event_write (out, frame, bytes, size) == 0;
	}

private:
	void* in;
	void* out;
};

// JACK's library prints its own messages; the program says what went wrong in one line.
void quiet (const char*) {}

} // namespace

std::unique_ptr<JackClient> JackClient::open (const std::string& server, const std::string& name, std::string& error)
{
	jack_set_error_function (quiet);
	jack_set_info_function (quiet);
	std::unique_ptr<JackClient> jack (new JackClient);
	jack_status_t status {};
	const auto options =
	    static_cast<jack_options_t> (JackNoStartServer | JackUseExactName | (server.empty () ? 0 : JackServerName));
	jack->client = server.empty () ? jack_client_open (name.c_str (), options, &status)
	                               : jack_client_open (name.c_str (), options, &status, server.c_str ());
	if (!jack->client)
	{
		const std::string which = server.empty () ? "the default JACK server" : "JACK server '" + server + "'";
		if (status & JackNameNotUnique)
			error = "the JACK client name '" + name + "' is taken on " + which;
		else if (status & (JackServerFailed | JackServerError))
			error = "cannot connect to " + which + ": is it running?";
		else
			error = "cannot open a JACK client on " + which;
		return nullptr;
	}
	jack->rate = jack_get_sample_rate (jack->client);
	jack->frames = jack_get_buffer_size (jack->client);
	return jack;
}

JackClient::~JackClient ()
{
	if (!client)
		return;
	// A server that went away has already let the client go; closing frees what is left.
	if (active && !gone.load ())
		jack_deactivate (client);
	jack_client_close (client);
}

std::string JackClient::name () const
{
	return jack_get_client_name (client);
}

std::string JackClient::prepare (LiveEngine& liveEngine)
{
	engine = &liveEngine;
	midiIn = jack_port_register (client, "midi_in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
	midiOut = jack_port_register (client, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
	if (!midiIn || !midiOut)
		return "cannot register the MIDI ports";
	if (jack_set_process_callback (client, processCallback, this) != 0 ||
	    jack_set_buffer_size_callback (client, bufferSizeCallback, this) != 0 ||
	    jack_set_sample_rate_callback (client, sampleRateCallback, this) != 0)
		return "cannot set the JACK callbacks";
	jack_on_info_shutdown (client, shutdownCallback, this);
	return {};
}

std::string JackClient::activate ()
{
	if (jack_activate (client) != 0)
		return "cannot activate the JACK client";
	active = true;
	return {};
}

std::string JackClient::connect (const std::vector<std::string>& toInput, const std::vector<std::string>& fromOutput)
{
	const std::string input = jack_port_name (midiIn);
	const std::string output = jack_port_name (midiOut);
	for (const std::string& port : toInput)
		if (const int result = jack_connect (client, port.c_str (), input.c_str ()); result != 0 && result != EEXIST)
			return "cannot connect port '" + port + "' to " + input;
	for (const std::string& port : fromOutput)
		if (const int result = jack_connect (client, output.c_str (), port.c_str ()); result != 0 && result != EEXIST)
			return "cannot connect " + output + " to port '" + port + "'";
	return {};
}

bool JackClient::formatDiffers (double sampleRate, std::uint32_t period) const
{
	return rate.load () != sampleRate || frames.load () != period;
}

int JackClient::processCallback (jack_nframes_t nframes, void* arg)
{
	auto* self = static_cast<JackClient*> (arg);
	void* in = jack_port_get_buffer (self->midiIn, nframes);
	void* out = jack_port_get_buffer (self->midiOut, nframes);
	jack_midi_clear_buffer (out);
	JackPeriodMidi midi (in, out);
	self->engine->processPeriod (nframes, midi);
	return 0;
}

int JackClient::bufferSizeCallback (jack_nframes_t nframes, void* arg)
{
	static_cast<JackClient*> (arg)->frames.store (nframes);
	return 0;
}

int JackClient::sampleRateCallback (jack_nframes_t newRate, void* arg)
{
	static_cast<JackClient*> (arg)->rate.store (newRate);
	return 0;
}

void JackClient::shutdownCallback (jack_status_t, const char*, void* arg)
{
	static_cast<JackClient*> (arg)->gone.store (true);
}

} // namespace lumbralive
