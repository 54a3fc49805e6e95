// A test library built from the module's own entry code, with start-up and
// shut-down work that only count, so a test can see when the entry functions
// run them and which handle process attach recorded.
#include "source/sdk/moduleentry.h"

#include "pluginterfaces/base/fplatform.h"

namespace {
int startUps = 0;
int shutDowns = 0;
// Shut-downs seen from outside, for the unload that takes the counters above with it.
int* shutDownsOutside = nullptr;
} // namespace

bool InitModule ()
{
	++startUps;
	return true;
}

bool DeinitModule ()
{
	++shutDowns;
	if (shutDownsOutside)
		++*shutDownsOutside;
	return true;
}

extern "C" {
SMTG_EXPORT_SYMBOL int probeStartUps ()
{
	return startUps;
}

SMTG_EXPORT_SYMBOL int probeShutDowns ()
{
	return shutDowns;
}

SMTG_EXPORT_SYMBOL void probeCountShutDownsIn (int* counter)
{
	shutDownsOutside = counter;
}

SMTG_EXPORT_SYMBOL void* probeModuleHandle ()
{
	return moduleHandle;
}
} // extern "C"
