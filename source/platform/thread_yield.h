// Gives up the rest of the calling thread's time slice.
#pragma once

namespace zek::platform {

void yieldThread () noexcept;

} // namespace zek::platform
