#include "vstguiinit.h"

#ifdef _WIN32
#include "platform/win32/win32factory.h"
using NativeFactory = VSTGUI::Win32Factory;
#else
#include "platform/linux/linuxfactory.h"
using NativeFactory = VSTGUI::LinuxFactory;
#endif

#include <cstdlib>
#include <memory>

namespace VSTGUI {

namespace {

std::unique_ptr<IPlatformFactory> factory;

} // namespace

void init (PlatformInstanceHandle)
{
	if (!factory)
		factory = std::make_unique<NativeFactory> ();
}

void exit ()
{
	factory.reset ();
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
