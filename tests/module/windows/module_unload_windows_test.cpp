// Hosts that scan plug-ins load and free each module, often without ExitDll: the
// memory its InitDll took must come back with FreeLibrary.
#include "loadedlibrary.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using EntryFunction = bool (*) ();
using FactoryFunction = void* (*)();

/** Bytes in use in every heap of the process. */
std::size_t heapBytesInUse ()
{
	HANDLE heaps[256];
	const DWORD count = GetProcessHeaps (256, heaps);
	std::size_t total = 0;
	for (DWORD i = 0; i < count && i < 256; ++i)
	{
		if (!HeapLock (heaps[i]))
			continue;
		PROCESS_HEAP_ENTRY entry {};
		while (HeapWalk (heaps[i], &entry))
			if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
				total += entry.cbData;
		HeapUnlock (heaps[i]);
	}
	return total;
}

void loadEnterAndFree ()
{
	wintest::LoadedLibrary library {LUMBRA_MODULE_FILE};
	ASSERT_NE (library.get (), nullptr);
	const auto initDll = library.function<EntryFunction> ("InitDll");
	const auto getFactory = library.function<FactoryFunction> ("GetPluginFactory");
	ASSERT_TRUE (initDll && getFactory);
	ASSERT_TRUE (initDll ());
	ASSERT_NE (getFactory (), nullptr);
}

TEST (ModuleUnloadWindows, FreeLibraryWithoutExitDllGivesBackWhatInitDllTook)
{
	// The first loads settle what the process keeps once, whoever loads a module.
	for (int i = 0; i < 2; ++i)
		loadEnterAndFree ();
	constexpr int kLoads = 10;
	const std::size_t before = heapBytesInUse ();
	for (int i = 0; i < kLoads; ++i)
		loadEnterAndFree ();
	const std::size_t after = heapBytesInUse ();
	EXPECT_LT (after, before + 64 * 1024) << "grew by " << (after - before) << " bytes over " << kLoads << " loads";
}

} // namespace
