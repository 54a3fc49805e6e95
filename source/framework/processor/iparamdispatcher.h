// How parameter values reach the product: the pipeline replays the host's
// changes through this interface, and a state load re-applies all values through
// it. Every method is called on the audio thread.
#pragma once

#include <cstdint>

namespace zek {

class IParamDispatcher
{
public:
	virtual ~IParamDispatcher () = default;
	virtual void paramChanged (std::uint32_t id, double normalized, std::int32_t sampleOffset) noexcept = 0;
	virtual void resettingParamChanged (std::uint32_t id, double normalized, std::int32_t sampleOffset) noexcept = 0;
	virtual void triggerFired (std::uint32_t id, std::int32_t sampleOffset) noexcept = 0;
	virtual void blockParamChanged (std::uint32_t id, double normalized) noexcept = 0;
};

} // namespace zek
