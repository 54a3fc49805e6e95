// Counts heap allocations made by the current thread while counting is on.
#pragma once

#include <cstddef>

namespace alloccount {

/** Allocations seen on this thread since the last start (). */
std::size_t start ();
std::size_t stop ();

} // namespace alloccount
