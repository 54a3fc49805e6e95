// The system's fonts on Linux, through a fontconfig configuration of our own.
#include "../software/fontregistry.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <set>

namespace VSTGUI {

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

/** fontconfig keeps a little process-wide state that it never frees. Unloaded
 *  with the module, that state would be lost and made anew at every load, so
 *  the library stays loaded once the module has used it. */
void keepFontconfigLoaded ()
{
	if (void* library = dlopen ("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
		dlclose (library);
}

} // namespace

struct SystemFonts::Impl
{
	// Not the process-wide configuration: the host may use fontconfig itself,
	// and ours must go when the module is stopped.
	FcConfig* config {nullptr};
	bool tried {false};

	FcConfig* get ()
	{
		if (!tried)
		{
			tried = true;
			keepFontconfigLoaded ();
			config = FcInitLoadConfigAndFonts ();
		}
		return config;
	}
	~Impl ()
	{
		if (config)
			FcConfigDestroy (config);
	}
};

SystemFonts::SystemFonts () : impl (std::make_unique<Impl> ()) {}

SystemFonts::~SystemFonts () noexcept = default;

std::vector<std::string> SystemFonts::families ()
{
	FcConfig* config = impl->get ();
	if (!config)
		return {};
	std::unique_ptr<FcPattern, PatternDeleter> pattern (FcPatternCreate ());
	std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects (FcObjectSetBuild (FC_FAMILY, nullptr));
	if (!pattern || !objects)
		return {};
	std::unique_ptr<FcFontSet, FontSetDeleter> fonts (FcFontList (config, pattern.get (), objects.get ()));
	if (!fonts)
		return {};
	std::set<std::string> names;
	for (int i = 0; i < fonts->nfont; ++i)
	{
		FcChar8* name = nullptr;
		for (int n = 0; FcPatternGetString (fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
			names.insert (reinterpret_cast<const char*> (name));
	}
	return {names.begin (), names.end ()};
}

bool SystemFonts::match (const std::string& family, bool bold, bool italic, SystemFontSource& source)
{
	FcConfig* config = impl->get ();
	if (!config)
		return false;
	std::unique_ptr<FcPattern, PatternDeleter> pattern (FcPatternCreate ());
	if (!pattern)
		return false;
	if (!family.empty ())
		FcPatternAddString (pattern.get (), FC_FAMILY, reinterpret_cast<const FcChar8*> (family.c_str ()));
	FcPatternAddInteger (pattern.get (), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
	FcPatternAddInteger (pattern.get (), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
	FcConfigSubstitute (config, pattern.get (), FcMatchPattern);
	FcDefaultSubstitute (pattern.get ());
	FcResult result = FcResultNoMatch;
	std::unique_ptr<FcPattern, PatternDeleter> found (FcFontMatch (config, pattern.get (), &result));
	if (!found)
		return false;
	FcChar8* file = nullptr;
	if (FcPatternGetString (found.get (), FC_FILE, 0, &file) != FcResultMatch || !file)
		return false;
	int index = 0;
	FcPatternGetInteger (found.get (), FC_INDEX, 0, &index);
	source.path = reinterpret_cast<const char*> (file);
	source.faceIndex = index;
	return true;
}

} // namespace VSTGUI
