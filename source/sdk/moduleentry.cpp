#include "moduleentry.h"

#include "pluginterfaces/base/fplatform.h"
#include "pluginterfaces/base/ftypes.h"

#if SMTG_OS_WINDOWS
#include <windows.h>
#endif

namespace {

// InitDll/ExitDll pairs not yet matched. Hosts call both from their main thread.
Steinberg::int32 initCount = 0;

bool enterModule ()
{
	if (++initCount == 1)
		InitModule ();
	return true;
}

// An exit that matches no entry is refused and leaves the count at zero, so a
// host that exits once too often still gets a working module from its next entry.
bool exitModule ()
{
	if (initCount <= 0)
		return false;
	if (--initCount == 0)
		DeinitModule ();
	return true;
}

} // namespace

#if SMTG_OS_WINDOWS

extern "C" {
SMTG_EXPORT_SYMBOL bool InitDll ()
{
	return enterModule ();
}

SMTG_EXPORT_SYMBOL bool ExitDll ()
{
	return exitModule ();
}
} // extern "C"

BOOL WINAPI DllMain (HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
	if (reason == DLL_PROCESS_ATTACH)
		moduleHandle = instance;
	return TRUE;
}

#else

extern "C" {
SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle)
{
	moduleHandle = sharedLibraryHandle;
	return enterModule ();
}

SMTG_EXPORT_SYMBOL bool ModuleExit ()
{
	return exitModule ();
}
} // extern "C"

#endif
