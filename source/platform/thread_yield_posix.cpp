#include "thread_yield.h"

#include <sched.h>

namespace zek::platform {

void yieldThread () noexcept
{
	sched_yield ();
}

} // namespace zek::platform
