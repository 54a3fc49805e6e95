// The system's fonts on Windows: the platform factory lists the families GDI
// knows and draws a system family from the font data GDI hands out.
#include "vstgui/lib/platform/software/softwareplatformfactory.h"
#include "vstgui/lib/vstguiinit.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace VSTGUI;

/** A font installed for this process only, as a user's installed font is for every process. */
class InstalledFont
{
public:
	explicit InstalledFont (const char* path) : path (path, path + std::strlen (path))
	{
		added = AddFontResourceExW (this->path.c_str (), FR_PRIVATE, nullptr) > 0;
	}
	~InstalledFont ()
	{
		if (added)
			RemoveFontResourceExW (path.c_str (), FR_PRIVATE, nullptr);
	}
	std::wstring path;
	bool added;
};

TEST (Win32SystemFonts, ListsTheSystemFamiliesAndDrawsFromTheirData)
{
	// Roboto as a system font, nothing loaded from a resource folder.
	InstalledFont regular (LUMBRA_ROBOTO_REGULAR);
	InstalledFont bold (LUMBRA_ROBOTO_BOLD);
	ASSERT_TRUE (regular.added && bold.added);
	VSTGUI::init (GetModuleHandleW (nullptr));
	std::vector<std::string> families;
	getPlatformFactory ().getAllFontFamilies ([&] (const std::string& name) {
		families.push_back (name);
		return true;
	});
	EXPECT_NE (std::find (families.begin (), families.end (), "Roboto"), families.end ())
	    << ::testing::PrintToString (families);
	auto& fonts = getSoftwarePlatformFactory ()->getFontRegistry ();
	EXPECT_TRUE (fonts.loadedFamilies ().empty ());
	for (const bool wantBold : {false, true})
	{
		const FontFace* face = fonts.resolve (CFontDesc ("Roboto", 12, wantBold ? kBoldFace : kNormalFace));
		ASSERT_NE (face, nullptr);
		EXPECT_EQ (face->family, "Roboto");
		EXPECT_EQ (face->weight >= 600, wantBold);
		EXPECT_NE (stbtt_FindGlyphIndex (&face->info, 'R'), 0);
	}
	VSTGUI::exit ();
}

} // namespace
