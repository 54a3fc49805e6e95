// A library loaded for one test and unloaded after it, so each test starts from
// a freshly initialised module.
#pragma once

#include <windows.h>

#include <filesystem>

namespace wintest {

class LoadedLibrary
{
public:
	explicit LoadedLibrary (const std::filesystem::path& file) : handle (LoadLibraryW (file.c_str ())) {}
	~LoadedLibrary ()
	{
		if (handle)
			FreeLibrary (handle);
	}
	LoadedLibrary (const LoadedLibrary&) = delete;
	LoadedLibrary& operator= (const LoadedLibrary&) = delete;

	HMODULE get () const { return handle; }

	/** The exported function `name`, as a pointer of type F; null if absent. */
	template <typename F>
	F function (const char* name) const
	{
		return reinterpret_cast<F> (reinterpret_cast<void*> (GetProcAddress (handle, name)));
	}

private:
	HMODULE handle;
};

} // namespace wintest
