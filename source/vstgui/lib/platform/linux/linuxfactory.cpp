#include "linuxfactory.h"

namespace VSTGUI {

void LinuxFactory::setResourcePath (const std::string& path) const noexcept
{
	try
	{
		loadResourceFonts (path);
	}
	catch (...)
	{
		// Fonts that cannot be loaded leave the system's.
	}
}

} // namespace VSTGUI
