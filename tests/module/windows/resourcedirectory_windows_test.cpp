// Where the module looks for its resources, found from its own file name on a
// real bundle folder: Contents\Resources\ when that holds "Fonts", else the
// Resources\ folder beside the module file.
#include "bundlefolder.h"
#include "loadedlibrary.h"

#include "source/platform/module_path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct BundleCase
{
	const char* name;
	const wchar_t* bundleName;
	wintest::FontsEntry fonts;
	const char* expectedEnd; ///< UTF-8
};

std::ostream& operator<< (std::ostream& os, const BundleCase& c)
{
	return os << c.name;
}

class ResourceDirectory : public ::testing::TestWithParam<BundleCase>
{
protected:
	wintest::BundleFolder bundle {GetParam ().bundleName, GetParam ().fonts};
	// Declared after the folder: unloaded before the folder is removed.
	wintest::LoadedLibrary library {bundle.moduleFile ()};
};

TEST_P (ResourceDirectory, FollowsTheModuleFileInItsBundle)
{
	ASSERT_NE (library.get (), nullptr) << "cannot load " << bundle.moduleFile ();
	const std::string found = zek::platform::resourceDirectory (library.get ());
	const std::string end = GetParam ().expectedEnd;
	ASSERT_GT (found.size (), end.size ());
	EXPECT_EQ (found.substr (found.size () - end.size ()), end) << found;
	// The part before it is the folder the bundle was put in, as Windows names it.
	EXPECT_EQ (found[1], ':') << found;
}

INSTANTIATE_TEST_SUITE_P (
    Bundles, ResourceDirectory,
    ::testing::Values (BundleCase {"WithFontsFolder", L"Example.vst3", wintest::FontsEntry::Folder,
                                   "\\Example.vst3\\Contents\\x86_64-win\\..\\Resources\\"},
                       BundleCase {"WithFontsFile", L"Example.vst3", wintest::FontsEntry::File,
                                   "\\Example.vst3\\Contents\\x86_64-win\\..\\Resources\\"},
                       BundleCase {"WithoutFonts", L"Example.vst3", wintest::FontsEntry::None,
                                   "\\Example.vst3\\Contents\\x86_64-win\\Resources\\"},
                       // The UTF-16 file name comes back as UTF-8.
                       BundleCase {
                           "NonAsciiFolderName", L"B\u00fcndel \u30d7\u30e9\u30b0.vst3", wintest::FontsEntry::Folder,
                           "\\B\xc3\xbc"
                           "ndel \xe3\x83\x97\xe3\x83\xa9\xe3\x82\xb0.vst3\\Contents\\x86_64-win\\..\\Resources\\"}),
    [] (const ::testing::TestParamInfo<BundleCase>& info) { return std::string (info.param.name); });

TEST (ResourceDirectoryOfUnknownModule, IsEmpty)
{
	// A handle of no loaded module: Windows reports no file name.
	EXPECT_EQ (zek::platform::resourceDirectory (reinterpret_cast<void*> (static_cast<std::uintptr_t> (0x10))), "");
}

} // namespace
