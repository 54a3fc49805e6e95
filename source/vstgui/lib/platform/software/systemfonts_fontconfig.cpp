// The system's fonts on Linux, through fontconfig.
#include "fontregistry.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <set>

namespace VSTGUI::SystemFonts {

namespace {

struct PatternDeleter
{
	void operator() (FcPattern* p) const { FcPatternDestroy (p); }
};
struct ObjectSetDeleter
{
	void operator() (FcObjectSet* s) const { FcObjectSetDestroy (s); }
};
struct FontSetDeleter
{
	void operator() (FcFontSet* s) const { FcFontSetDestroy (s); }
};

} // namespace

std::vector<std::string> families ()
{
	std::set<std::string> names;
	if (!FcInit ())
		return {};
	std::unique_ptr<FcPattern, PatternDeleter> pattern (FcPatternCreate ());
	std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects (FcObjectSetBuild (FC_FAMILY, nullptr));
	if (!pattern || !objects)
		return {};
	std::unique_ptr<FcFontSet, FontSetDeleter> fonts (FcFontList (nullptr, pattern.get (), objects.get ()));
	if (!fonts)
		return {};
	for (int i = 0; i < fonts->nfont; ++i)
	{
		FcChar8* name = nullptr;
		for (int n = 0; FcPatternGetString (fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
			names.insert (reinterpret_cast<const char*> (name));
	}
	return {names.begin (), names.end ()};
}

bool match (const std::string& family, bool bold, bool italic, std::string& path, int& faceIndex)
{
	if (!FcInit ())
		return false;
	std::unique_ptr<FcPattern, PatternDeleter> pattern (FcPatternCreate ());
	if (!pattern)
		return false;
	if (!family.empty ())
		FcPatternAddString (pattern.get (), FC_FAMILY, reinterpret_cast<const FcChar8*> (family.c_str ()));
	FcPatternAddInteger (pattern.get (), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
	FcPatternAddInteger (pattern.get (), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
	FcConfigSubstitute (nullptr, pattern.get (), FcMatchPattern);
	FcDefaultSubstitute (pattern.get ());
	FcResult result = FcResultNoMatch;
	std::unique_ptr<FcPattern, PatternDeleter> found (FcFontMatch (nullptr, pattern.get (), &result));
	if (!found)
		return false;
	FcChar8* file = nullptr;
	if (FcPatternGetString (found.get (), FC_FILE, 0, &file) != FcResultMatch || !file)
		return false;
	int index = 0;
	FcPatternGetInteger (found.get (), FC_INDEX, 0, &index);
	path = reinterpret_cast<const char*> (file);
	faceIndex = index;
	return true;
}

} // namespace VSTGUI::SystemFonts
