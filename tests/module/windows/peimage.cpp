#include "peimage.h"

namespace wintest {

namespace {

const unsigned char* imageBase (HMODULE module)
{
	return reinterpret_cast<const unsigned char*> (module);
}

const IMAGE_DATA_DIRECTORY& directory (HMODULE module, int entry)
{
	const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*> (imageBase (module));
	const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*> (imageBase (module) + dos->e_lfanew);
	return nt->OptionalHeader.DataDirectory[entry];
}

template <typename T>
const T* at (HMODULE module, DWORD rva)
{
	return reinterpret_cast<const T*> (imageBase (module) + rva);
}

} // namespace

ExportTable exportTable (HMODULE module)
{
	ExportTable table;
	const IMAGE_DATA_DIRECTORY& entry = directory (module, IMAGE_DIRECTORY_ENTRY_EXPORT);
	if (entry.Size == 0)
		return table;
	const auto* exports = at<IMAGE_EXPORT_DIRECTORY> (module, entry.VirtualAddress);
	const auto* names = at<DWORD> (module, exports->AddressOfNames);
	for (DWORD i = 0; i < exports->NumberOfNames; ++i)
		table.names.emplace_back (at<char> (module, names[i]));
	table.functionCount = exports->NumberOfFunctions;
	return table;
}

std::vector<std::string> importedLibraries (HMODULE module)
{
	std::vector<std::string> libraries;
	const IMAGE_DATA_DIRECTORY& imports = directory (module, IMAGE_DIRECTORY_ENTRY_IMPORT);
	if (imports.Size != 0)
		for (const auto* d = at<IMAGE_IMPORT_DESCRIPTOR> (module, imports.VirtualAddress); d->Name != 0; ++d)
			libraries.emplace_back (at<char> (module, d->Name));
	const IMAGE_DATA_DIRECTORY& delayed = directory (module, IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT);
	if (delayed.Size != 0)
		for (const auto* d = at<IMAGE_DELAYLOAD_DESCRIPTOR> (module, delayed.VirtualAddress); d->DllNameRVA != 0; ++d)
			libraries.emplace_back (at<char> (module, d->DllNameRVA));
	return libraries;
}

} // namespace wintest
