#include "win32factory.h"

namespace VSTGUI {

void Win32Factory::setResourceBasePath (const UTF8String& path) const noexcept
{
	try
	{
		loadResourceFonts (path.getString ());
	}
	catch (...)
	{
		// Fonts that cannot be loaded leave the system's.
	}
}

} // namespace VSTGUI
