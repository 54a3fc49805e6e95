// A bundle folder in the temporary folder holding a copy of the built module,
// laid out as a host finds it, with or without a Contents\Resources\Fonts entry.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wintest {

enum class FontsEntry
{
	None,
	Folder,       ///< Contents\Resources\Fonts
	File,         ///< Contents\Resources\Fonts as a plain file
	BesideModule, ///< Contents\x86_64-win\Resources\Fonts only
};

class BundleFolder
{
public:
	/** Copies the module into <temp>\…\<bundleName>\Contents\x86_64-win\<bundleName>; a
	    Fonts folder, wherever it is, receives a copy of each of `fontFiles`. */
	BundleFolder (const std::wstring& bundleName, FontsEntry fonts,
	              const std::vector<std::filesystem::path>& fontFiles = {});
	~BundleFolder ();
	BundleFolder (const BundleFolder&) = delete;
	BundleFolder& operator= (const BundleFolder&) = delete;

	const std::filesystem::path& moduleFile () const { return module; }

private:
	std::filesystem::path root;
	std::filesystem::path module;
};

} // namespace wintest
