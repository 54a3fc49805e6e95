// Which instruction sets the compiler may use for this build: the vector code
// of the hot paths is chosen here, at compile time, with a portable path for
// every other target.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define ZEK_PLATFORM_SSE2 1
#else
#define ZEK_PLATFORM_SSE2 0
#endif
