// The system's fonts on Windows, through GDI: the families it enumerates, and
// for drawing the font data it hands out for a family and style (GetFontData),
// since Windows does not promise where its font files are.
#include "../software/fontregistry.h"

#include <windows.h>

#include <set>

namespace VSTGUI {

namespace {

// GetFontData's tag of a whole TrueType collection: "ttcf", in the byte order it wants.
constexpr DWORD kCollectionTag = 0x66637474;

std::string toUtf8 (const wchar_t* text)
{
	const int length = WideCharToMultiByte (CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
	if (length <= 1)
		return {};
	std::string out (static_cast<std::size_t> (length), '\0');
	WideCharToMultiByte (CP_UTF8, 0, text, -1, out.data (), length, nullptr, nullptr);
	out.resize (static_cast<std::size_t> (length - 1));
	return out;
}

std::wstring toUtf16 (const std::string& text)
{
	const int length = MultiByteToWideChar (CP_UTF8, 0, text.c_str (), -1, nullptr, 0);
	if (length <= 1)
		return {};
	std::wstring out (static_cast<std::size_t> (length), L'\0');
	MultiByteToWideChar (CP_UTF8, 0, text.c_str (), -1, out.data (), length);
	out.resize (static_cast<std::size_t> (length - 1));
	return out;
}

int CALLBACK collectFamily (const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM names)
{
	// Vertical variants ("@Name") and bitmap fonts cannot be drawn by the renderer.
	if (font->lfFaceName[0] != L'@' && (type & TRUETYPE_FONTTYPE))
		reinterpret_cast<std::set<std::string>*> (names)->insert (toUtf8 (font->lfFaceName));
	return 1;
}

/** A memory device context with one font selected, released in order. */
class SelectedFont
{
public:
	explicit SelectedFont (const LOGFONTW& description)
	: dc (CreateCompatibleDC (nullptr)), font (CreateFontIndirectW (&description))
	{
		if (dc && font)
			previous = SelectObject (dc, font);
	}
	~SelectedFont ()
	{
		if (previous)
			SelectObject (dc, previous);
		if (font)
			DeleteObject (font);
		if (dc)
			DeleteDC (dc);
	}
	SelectedFont (const SelectedFont&) = delete;
	SelectedFont& operator= (const SelectedFont&) = delete;

	HDC get () const { return previous ? dc : nullptr; }

private:
	HDC dc;
	HFONT font;
	HGDIOBJ previous {nullptr};
};

bool fontData (HDC dc, DWORD table, std::vector<unsigned char>& data)
{
	const DWORD size = GetFontData (dc, table, 0, nullptr, 0);
	if (size == GDI_ERROR || size == 0)
		return false;
	data.resize (size);
	return GetFontData (dc, table, 0, data.data (), size) == size;
}

} // namespace

struct SystemFonts::Impl
{
};

SystemFonts::SystemFonts () = default;

SystemFonts::~SystemFonts () noexcept = default;

std::vector<std::string> SystemFonts::families ()
{
	std::set<std::string> names;
	HDC dc = CreateCompatibleDC (nullptr);
	if (!dc)
		return {};
	LOGFONTW all {};
	all.lfCharSet = DEFAULT_CHARSET;
	EnumFontFamiliesExW (dc, &all, &collectFamily, reinterpret_cast<LPARAM> (&names), 0);
	DeleteDC (dc);
	names.erase (std::string ());
	return {names.begin (), names.end ()};
}

bool SystemFonts::match (const std::string& family, bool bold, bool italic, SystemFontSource& source)
{
	LOGFONTW description {};
	description.lfHeight = -64;
	description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
	description.lfItalic = italic ? TRUE : FALSE;
	description.lfCharSet = DEFAULT_CHARSET;
	description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
	const std::wstring name = toUtf16 (family);
	if (name.size () >= LF_FACESIZE)
		return false;
	name.copy (description.lfFaceName, name.size ());
	SelectedFont selected (description);
	if (!selected.get ())
		return false;
	// A face of a collection comes only with the whole collection; the family then picks the face.
	if (fontData (selected.get (), kCollectionTag, source.data))
	{
		source.faceIndex = -1;
		return true;
	}
	source.faceIndex = 0;
	return fontData (selected.get (), 0, source.data);
}

} // namespace VSTGUI
