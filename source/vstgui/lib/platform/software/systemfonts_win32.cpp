// The system's fonts on Windows: not listed yet (the Windows editor adds
// DirectWrite's list); text falls back to the loaded font files.
#include "fontregistry.h"

namespace VSTGUI {

struct SystemFonts::Impl
{
};

SystemFonts::SystemFonts () = default;

SystemFonts::~SystemFonts () noexcept = default;

std::vector<std::string> SystemFonts::families ()
{
	return {};
}

bool SystemFonts::match (const std::string&, bool, bool, std::string&, int&)
{
	return false;
}

} // namespace VSTGUI
