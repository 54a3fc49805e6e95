#include "allocationwatch.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define LUMBRA_WATCH_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMBRA_WATCH_ALLOCATIONS 1
#endif
#endif

#ifdef LUMBRA_WATCH_ALLOCATIONS
// The runtime's hook interface (sanitizer/allocator_interface.h, which not every
// compiler ships).
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*malloc_hook) (const volatile void*, std::size_t),
                                                          void (*free_hook) (const volatile void*));
#endif

namespace fuzz {
namespace {

std::atomic<bool> counting {false};
std::atomic<std::size_t> allocations {0};

#ifdef LUMBRA_WATCH_ALLOCATIONS
void onMalloc (const volatile void*, std::size_t)
{
	if (counting.load (std::memory_order_relaxed))
		allocations.fetch_add (1, std::memory_order_relaxed);
}

void onFree (const volatile void*) {}

const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onMalloc, onFree) != 0;
#endif

} // namespace

void startCountingAllocations ()
{
	allocations.store (0, std::memory_order_relaxed);
	counting.store (true, std::memory_order_relaxed);
}

std::size_t stopCountingAllocations ()
{
	counting.store (false, std::memory_order_relaxed);
	return allocations.load (std::memory_order_relaxed);
}

} // namespace fuzz
