// Parameter changes from the UI thread (standard input, the editor) to the audio
// thread: one producer, one consumer, a fixed ring, no lock and no allocation.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace lumbralive {

struct ParameterChange
{
	Steinberg::Vst::ParamID id = 0;
	double value = 0.0;
};

template <std::size_t Capacity>
class ChangeQueue
{
	static_assert ((Capacity & (Capacity - 1)) == 0, "a power of two, so that the indices wrap by a mask");

public:
	/** [UI thread] False when the queue is full; the change is not sent. */
	bool push_ui (const ParameterChange& change) noexcept
	{
		const std::size_t tail = written.load (std::memory_order_relaxed);
		if (tail - read.load (std::memory_order_acquire) == Capacity)
			return false;
		slots[tail & (Capacity - 1)] = change;
		written.store (tail + 1, std::memory_order_release);
		return true;
	}

	/** [audio thread] The oldest change, if there is one. */
	bool pop_rt (ParameterChange& change) noexcept
	{
		const std::size_t head = read.load (std::memory_order_relaxed);
		if (head == written.load (std::memory_order_acquire))
			return false;
		change = slots[head & (Capacity - 1)];
		read.store (head + 1, std::memory_order_release);
		return true;
	}

	/** [UI thread] True once the audio thread has taken every change pushed so far. */
	bool taken_ui () const noexcept
	{
		return read.load (std::memory_order_acquire) == written.load (std::memory_order_relaxed);
	}

private:
	std::array<ParameterChange, Capacity> slots {};
	alignas (64) std::atomic<std::size_t> written {0};
	alignas (64) std::atomic<std::size_t> read {0};
};

} // namespace lumbralive
