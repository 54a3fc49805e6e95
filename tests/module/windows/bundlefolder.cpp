#include "bundlefolder.h"

#include <windows.h>

#include <fstream>

namespace fs = std::filesystem;

namespace wintest {

BundleFolder::BundleFolder (const std::wstring& bundleName, FontsEntry fonts, const std::vector<fs::path>& fontFiles)
: root (fs::temp_directory_path () / (L"lumbra-" + std::to_wstring (GetCurrentProcessId ())))
{
	const fs::path contents = root / bundleName / L"Contents";
	fs::create_directories (contents / L"x86_64-win");
	module = contents / L"x86_64-win" / bundleName;
	fs::copy_file (LUMBRA_MODULE_FILE, module);
	const fs::path resources = contents / L"Resources";
	if (fonts == FontsEntry::File)
	{
		fs::create_directories (resources);
		std::ofstream (resources / L"Fonts") << "not a folder";
	}
	if (fonts == FontsEntry::Folder || fonts == FontsEntry::BesideModule)
	{
		const fs::path folder =
		    (fonts == FontsEntry::Folder ? resources : contents / L"x86_64-win" / L"Resources") / L"Fonts";
		fs::create_directories (folder);
		for (const fs::path& font : fontFiles)
			fs::copy_file (font, folder / font.filename ());
	}
}

BundleFolder::~BundleFolder ()
{
	std::error_code ignored;
	fs::remove_all (root, ignored);
}

} // namespace wintest
