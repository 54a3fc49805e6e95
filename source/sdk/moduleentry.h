// Library entry glue. The module exports its entry functions from here
// (InitDll/ExitDll on Windows, ModuleEntry/ModuleExit on Linux); the product
// supplies the work they bracket.
#pragma once

#include "modulehandle.h"

/** The product's start-up work, run by the first entry call. */
bool InitModule ();
/** The product's shut-down work, run when the last entry is matched by an exit. */
bool DeinitModule ();
