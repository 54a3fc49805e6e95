// The work the module's entry functions bracket: the first entry starts the
// module, the last exit stops it.
#include "source/sdk/moduleentry.h"

bool InitModule ()
{
	return true;
}

bool DeinitModule ()
{
	return true;
}
