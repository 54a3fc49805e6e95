#include "module_path.h"

#include <windows.h>

namespace zek::platform {

namespace {

// The buffer the module file name is read into; longer paths come back cut.
constexpr DWORD kModulePathCapacity = 520;

std::wstring resourceDirectoryBesideW (const std::wstring& moduleFile)
{
	const auto cut = moduleFile.find_last_of (L"\\/");
	const std::wstring directory = cut == std::wstring::npos ? std::wstring () : moduleFile.substr (0, cut + 1);
	const std::wstring candidate = directory + L"..\\Resources\\";
	if (GetFileAttributesW ((candidate + L"Fonts").c_str ()) != INVALID_FILE_ATTRIBUTES)
		return candidate;
	return directory + L"Resources\\";
}

std::string toUtf8 (const std::wstring& text)
{
	if (text.empty ())
		return {};
	const int size =
	    WideCharToMultiByte (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), nullptr, 0, nullptr, nullptr);
	if (size <= 0)
		return {};
	std::string out (static_cast<std::size_t> (size), '\0');
	WideCharToMultiByte (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), out.data (), size, nullptr,
	                     nullptr);
	return out;
}

std::wstring fromUtf8 (const std::string& text)
{
	if (text.empty ())
		return {};
	const int size = MultiByteToWideChar (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), nullptr, 0);
	if (size <= 0)
		return {};
	std::wstring out (static_cast<std::size_t> (size), L'\0');
	MultiByteToWideChar (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), out.data (), size);
	return out;
}

} // namespace

std::string resourceDirectory (void* moduleHandle)
{
	wchar_t path[kModulePathCapacity] {};
	const DWORD length = GetModuleFileNameW (static_cast<HMODULE> (moduleHandle), path, kModulePathCapacity);
	if (length == 0)
		return {};
	return toUtf8 (resourceDirectoryBesideW (std::wstring (path, length)));
}

std::string resourceDirectoryBeside (const std::string& moduleFile)
{
	if (moduleFile.empty ())
		return {};
	return toUtf8 (resourceDirectoryBesideW (fromUtf8 (moduleFile)));
}

} // namespace zek::platform
