#include "module_path.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace zek::platform {

std::string resourceDirectory (void* /*moduleHandle*/)
{
	// Any address inside this library names its file, whatever handle the host passed.
	Dl_info info {};
	if (dladdr (reinterpret_cast<void*> (&resourceDirectory), &info) == 0 || !info.dli_fname || !*info.dli_fname)
		return {};
	return resourceDirectoryBeside (info.dli_fname);
}

std::string resourceDirectoryBeside (const std::string& moduleFile)
{
	if (moduleFile.empty ())
		return {};
	const auto cut = moduleFile.find_last_of ('/');
	const std::string directory = cut == std::string::npos ? std::string () : moduleFile.substr (0, cut + 1);
	const std::string candidate = directory + "../Resources/";
	struct stat entry
	{
	};
	if (stat ((candidate + "Fonts").c_str (), &entry) == 0)
		return candidate;
	return directory + "Resources/";
}

} // namespace zek::platform
