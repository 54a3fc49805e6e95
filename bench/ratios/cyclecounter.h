// Counts the CPU cycles this thread spends in user mode, through the kernel's
// performance counters; where those are not available, the time-stamp counter.
#pragma once

#include <cstdint>
#include <string>

namespace ratios {

class CycleCounter
{
public:
	CycleCounter ();
	~CycleCounter ();
	CycleCounter (const CycleCounter&) = delete;
	CycleCounter& operator= (const CycleCounter&) = delete;

	std::uint64_t now () const noexcept;
	/** "cycles" (user-mode core cycles) or "tsc" (reference cycles of the time-stamp counter). */
	const std::string& unit () const noexcept { return unitName; }

private:
	int fd = -1;
	std::string unitName;
};

/** Pins the calling thread to the core it runs on; that core's number, or -1. */
int pinToCurrentCore ();

/** The processor's model name, as the system reports it. */
std::string cpuModel ();

} // namespace ratios
