// Reads the export and import tables of a loaded module straight from its PE
// image, so a test sees what a host's loader sees.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wintest {

struct ExportTable
{
	std::vector<std::string> names;  ///< in the table's (sorted) order
	unsigned long functionCount = 0; ///< entries, including any exported by ordinal only
};

ExportTable exportTable (HMODULE module);

/** Every library the module names in its import and delay-import tables. */
std::vector<std::string> importedLibraries (HMODULE module);

} // namespace wintest
