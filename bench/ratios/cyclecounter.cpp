#include "cyclecounter.h"

#include <linux/perf_event.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <x86intrin.h>

#include <cstring>
#include <fstream>

namespace ratios {

CycleCounter::CycleCounter ()
{
	perf_event_attr attr;
	std::memset (&attr, 0, sizeof (attr));
	attr.size = sizeof (attr);
	attr.type = PERF_TYPE_HARDWARE;
	attr.config = PERF_COUNT_HW_CPU_CYCLES;
	attr.exclude_kernel = 1;
	attr.exclude_hv = 1;
	fd = static_cast<int> (syscall (SYS_perf_event_open, &attr, 0, -1, -1, 0));
	unitName = fd >= 0 ? "cycles" : "tsc";
}

CycleCounter::~CycleCounter ()
{
	if (fd >= 0)
		close (fd);
}

std::uint64_t CycleCounter::now () const noexcept
{
	if (fd < 0)
		return __rdtsc ();
	std::uint64_t value = 0;
	if (read (fd, &value, sizeof (value)) != static_cast<ssize_t> (sizeof (value)))
		return 0;
	return value;
}

int pinToCurrentCore ()
{
	const int core = sched_getcpu ();
	if (core < 0)
		return -1;
	cpu_set_t set;
	CPU_ZERO (&set);
	CPU_SET (core, &set);
	return sched_setaffinity (0, sizeof (set), &set) == 0 ? core : -1;
}

std::string cpuModel ()
{
	std::ifstream info ("/proc/cpuinfo");
	std::string line;
	while (std::getline (info, line))
		if (line.rfind ("model name", 0) == 0)
		{
			const auto colon = line.find (':');
			return colon == std::string::npos ? line : line.substr (colon + 2);
		}
	return "unknown";
}

} // namespace ratios
