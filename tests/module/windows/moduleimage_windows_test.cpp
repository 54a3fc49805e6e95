// The built Windows module as a host's loader sees it: what it exports, which
// system libraries it needs, and how its entry functions count.
#include "loadedlibrary.h"
#include "peimage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

using EntryFunction = bool (*) ();

std::string lowerCase (std::string text)
{
	std::transform (text.begin (), text.end (), text.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
	return text;
}

class WindowsModule : public ::testing::Test
{
protected:
	wintest::LoadedLibrary library {LUMBRA_MODULE_FILE};

	void SetUp () override { ASSERT_NE (library.get (), nullptr) << "cannot load " << LUMBRA_MODULE_FILE; }
};

TEST_F (WindowsModule, ExportsExactlyTheFactoryAndTheEntryFunctions)
{
	const wintest::ExportTable table = wintest::exportTable (library.get ());
	EXPECT_EQ (table.names, (std::vector<std::string> {"ExitDll", "GetPluginFactory", "InitDll"}));
	EXPECT_EQ (table.functionCount, 3u) << "nothing may be exported by ordinal alone";
}

TEST_F (WindowsModule, NeedsOnlyLibrariesThatEveryWindowsShips)
{
	// The runtime is linked in: none of MinGW's own DLLs (libstdc++-6, libgcc_s_seh-1,
	// libwinpthread-1) may appear. Extend the list when the module takes up another
	// system library.
	const std::set<std::string> systemLibraries {
	    "kernel32.dll",      "user32.dll", "gdi32.dll",    "ole32.dll",   "oleaut32.dll", "advapi32.dll", "shell32.dll",
	    "shlwapi.dll",       "msvcrt.dll", "comctl32.dll", "uxtheme.dll", "dwmapi.dll",   "d2d1.dll",     "dwrite.dll",
	    "windowscodecs.dll", "imm32.dll",  "msimg32.dll",  "version.dll", "winmm.dll"};
	const std::vector<std::string> imported = wintest::importedLibraries (library.get ());
	EXPECT_FALSE (imported.empty ());
	for (const std::string& name : imported)
		EXPECT_EQ (systemLibraries.count (lowerCase (name)), 1u) << name << " is not part of Windows";
}

TEST_F (WindowsModule, EntryFunctionsAnswerTrueUntilAnExitMatchesNoEntry)
{
	const auto initDll = library.function<EntryFunction> ("InitDll");
	const auto exitDll = library.function<EntryFunction> ("ExitDll");
	ASSERT_NE (initDll, nullptr);
	ASSERT_NE (exitDll, nullptr);

	EXPECT_TRUE (initDll ());
	EXPECT_TRUE (initDll ());
	EXPECT_TRUE (exitDll ());
	EXPECT_TRUE (exitDll ());
	EXPECT_FALSE (exitDll ());
	// The refused exit left nothing behind: a balanced pair works as before.
	EXPECT_TRUE (initDll ());
	EXPECT_TRUE (exitDll ());
	EXPECT_FALSE (exitDll ());
}

} // namespace
