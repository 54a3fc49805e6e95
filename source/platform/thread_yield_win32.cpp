#include "thread_yield.h"

#include <windows.h>

namespace zek::platform {

void yieldThread () noexcept
{
	SwitchToThread ();
}

} // namespace zek::platform
