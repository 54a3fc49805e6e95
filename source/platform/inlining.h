// Inlining the optimiser is told to do, or not to do, in each compiler's spelling.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define ZEK_ALWAYS_INLINE [[gnu::always_inline]]
#define ZEK_NEVER_INLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define ZEK_ALWAYS_INLINE __forceinline
#define ZEK_NEVER_INLINE __declspec(noinline)
#else
#define ZEK_ALWAYS_INLINE
#define ZEK_NEVER_INLINE
#endif
