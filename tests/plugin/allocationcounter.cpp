// Replaces the global allocation functions of this test program, so that any
// allocation on the counting thread, through operator new or malloc, is seen.
#include "allocationcounter.h"

#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);
}

namespace {

thread_local bool counting = false;
thread_local std::size_t seen = 0;

void note ()
{
	if (counting)
		++seen;
}

void* allocate (std::size_t size)
{
	note ();
	if (void* p = __libc_malloc (size ? size : 1))
		return p;
	throw std::bad_alloc ();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
	note ();
	if (void* p = __libc_memalign (static_cast<std::size_t> (alignment), size ? size : 1))
		return p;
	throw std::bad_alloc ();
}

} // namespace

namespace alloccount {

std::size_t start ()
{
	seen = 0;
	counting = true;
	return 0;
}

std::size_t stop ()
{
	counting = false;
	return seen;
}

} // namespace alloccount

extern "C" {
void* malloc (std::size_t size)
{
	note ();
	return __libc_malloc (size);
}
void* calloc (std::size_t n, std::size_t size)
{
	note ();
	return __libc_calloc (n, size);
}
void* realloc (void* p, std::size_t size)
{
	note ();
	return __libc_realloc (p, size);
}
void free (void* p)
{
	__libc_free (p);
}
}

void* operator new (std::size_t size)
{
	return allocate (size);
}
void* operator new[] (std::size_t size)
{
	return allocate (size);
}
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
	note ();
	return __libc_malloc (size ? size : 1);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
	note ();
	return __libc_malloc (size ? size : 1);
}
void* operator new (std::size_t size, std::align_val_t a)
{
	return allocateAligned (size, a);
}
void* operator new[] (std::size_t size, std::align_val_t a)
{
	return allocateAligned (size, a);
}
void operator delete (void* p) noexcept
{
	__libc_free (p);
}
void operator delete[] (void* p) noexcept
{
	__libc_free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
	__libc_free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
	__libc_free (p);
}
void operator delete (void* p, std::align_val_t) noexcept
{
	__libc_free (p);
}
void operator delete[] (void* p, std::align_val_t) noexcept
{
	__libc_free (p);
}
void operator delete (void* p, std::size_t, std::align_val_t) noexcept
{
	__libc_free (p);
}
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept
{
	__libc_free (p);
}
