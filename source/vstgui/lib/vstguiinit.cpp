#include "vstguiinit.h"

#include "platform/inhouse_extensions.h"

#ifdef _WIN32
#include "platform/win32/win32factory.h"
using NativeFactory = VSTGUI::Win32Factory;
#else
#include "platform/linux/linuxfactory.h"
using NativeFactory = VSTGUI::LinuxFactory;
#endif

#include <cstdlib>

namespace VSTGUI {

namespace {

// A plain pointer: hosts may stop the module from their own exit handlers,
// after this library's static objects are gone.
IPlatformFactory* factory = nullptr;

} // namespace

void init (PlatformInstanceHandle)
{
	if (!factory)
		factory = new NativeFactory;
}

void exit ()
{
	delete factory;
	factory = nullptr;
}

const IPlatformFactory& getPlatformFactory ()
{
	// Using the toolkit outside init/exit is a programming error with no way to go on.
	if (!factory)
		std::abort ();
	return *factory;
}

bool hasPlatformFactory ()
{
	return factory != nullptr;
}

} // namespace VSTGUI
