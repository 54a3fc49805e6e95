// The system's fonts on Windows: not listed yet (the Windows editor adds
// DirectWrite's list); text falls back to the loaded font files.
#include "fontregistry.h"

namespace VSTGUI::SystemFonts {

std::vector<std::string> families ()
{
	return {};
}

bool match (const std::string&, bool, bool, std::string&, int&)
{
	return false;
}

} // namespace VSTGUI::SystemFonts
