// The target controller's values on channel 1 as the plug-in sent them: what the
// summary and the plot describe. Kept as two plain arrays, nine bytes a value.
#pragma once

#include "midirun.h"

#include <cstdint>
#include <vector>

namespace lumbrahost {

class TargetValues final : public OutputListener
{
public:
	/** -1 for none: then nothing is kept. */
	explicit TargetValues (int controller) : targetController (controller) {}

	void message (std::int64_t sample, const MidiMessage& message) override
	{
		if (message.size == 3 && message.bytes[0] == 0xB0 && message.bytes[1] == targetController)
		{
			samples.push_back (sample);
			values.push_back (message.bytes[2]);
		}
	}

	int controller () const { return targetController; }

	std::vector<std::int64_t> samples;
	std::vector<std::uint8_t> values;

private:
	int targetController;
};

} // namespace lumbrahost
