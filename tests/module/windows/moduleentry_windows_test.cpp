// The module's entry code on Windows, through a test library that counts the
// start-up and shut-down work it brackets.
#include "loadedlibrary.h"

#include <gtest/gtest.h>

namespace {

using EntryFunction = bool (*) ();
using CountFunction = int (*) ();
using HandleFunction = void* (*)();

class ModuleEntryProbe : public ::testing::Test
{
protected:
	wintest::LoadedLibrary library {LUMBRA_PROBE_FILE};
	EntryFunction initDll = nullptr;
	EntryFunction exitDll = nullptr;
	CountFunction startUps = nullptr;
	CountFunction shutDowns = nullptr;

	void SetUp () override
	{
		ASSERT_NE (library.get (), nullptr) << "cannot load " << LUMBRA_PROBE_FILE;
		initDll = library.function<EntryFunction> ("InitDll");
		exitDll = library.function<EntryFunction> ("ExitDll");
		startUps = library.function<CountFunction> ("probeStartUps");
		shutDowns = library.function<CountFunction> ("probeShutDowns");
		ASSERT_TRUE (initDll && exitDll && startUps && shutDowns);
	}
};

TEST_F (ModuleEntryProbe, ProcessAttachRecordsTheModuleHandle)
{
	const auto recorded = library.function<HandleFunction> ("probeModuleHandle");
	ASSERT_NE (recorded, nullptr);
	EXPECT_EQ (recorded (), static_cast<void*> (library.get ()));
}

TEST_F (ModuleEntryProbe, FirstEntryStartsAndLastExitStopsOnce)
{
	EXPECT_TRUE (initDll ());
	EXPECT_TRUE (initDll ());
	EXPECT_EQ (startUps (), 1);

	EXPECT_TRUE (exitDll ());
	EXPECT_EQ (shutDowns (), 0);
	EXPECT_TRUE (exitDll ());
	EXPECT_EQ (shutDowns (), 1);

	EXPECT_FALSE (exitDll ());
	EXPECT_EQ (shutDowns (), 1);
	EXPECT_EQ (startUps (), 1);
}

TEST_F (ModuleEntryProbe, EntryAfterARefusedExitStartsTheModuleAgain)
{
	EXPECT_FALSE (exitDll ());
	EXPECT_TRUE (initDll ());
	EXPECT_EQ (startUps (), 1);
	EXPECT_TRUE (exitDll ());
	EXPECT_EQ (shutDowns (), 1);
}

// Hosts that scan modules often unload them without ExitDll; the unload then
// does the shut-down work, once, and never after ExitDll has done it.
TEST (ModuleEntryUnload, FreeLibraryRunsTheShutDownThatNoExitRan)
{
	using CounterFunction = void (*) (int*);
	struct Case
	{
		int entries;
		int exits;
	};
	for (const Case c : {Case {1, 0}, Case {2, 1}, Case {1, 1}, Case {0, 0}, Case {0, 1}})
	{
		int shutDowns = 0;
		{
			wintest::LoadedLibrary library {LUMBRA_PROBE_FILE};
			ASSERT_NE (library.get (), nullptr);
			const auto countIn = library.function<CounterFunction> ("probeCountShutDownsIn");
			const auto initDll = library.function<EntryFunction> ("InitDll");
			const auto exitDll = library.function<EntryFunction> ("ExitDll");
			ASSERT_TRUE (countIn && initDll && exitDll);
			countIn (&shutDowns);
			for (int i = 0; i < c.entries; ++i)
				initDll ();
			for (int i = 0; i < c.exits; ++i)
				exitDll ();
		}
		EXPECT_EQ (shutDowns, c.entries > 0 ? 1 : 0) << c.entries << " entries, " << c.exits << " exits";
	}
}

} // namespace
