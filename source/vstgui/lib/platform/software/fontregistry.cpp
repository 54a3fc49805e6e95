#include "fontregistry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace VSTGUI {

namespace {

uint16_t readU16 (const unsigned char* p)
{
	return static_cast<uint16_t> ((p[0] << 8) | p[1]);
}

uint32_t readU32 (const unsigned char* p)
{
	return (static_cast<uint32_t> (p[0]) << 24) | (static_cast<uint32_t> (p[1]) << 16) |
	       (static_cast<uint32_t> (p[2]) << 8) | p[3];
}

/** Offset of a table of the face starting at `faceStart`, 0 when absent or out of bounds. */
uint32_t findTable (const std::vector<unsigned char>& data, uint32_t faceStart, const char* tag)
{
	if (faceStart + 12 > data.size ())
		return 0;
	const uint16_t count = readU16 (data.data () + faceStart + 4);
	for (uint32_t i = 0; i < count; ++i)
	{
		const uint32_t record = faceStart + 12 + 16 * i;
		if (record + 16 > data.size ())
			return 0;
		if (std::equal (tag, tag + 4, data.data () + record))
		{
			const uint32_t offset = readU32 (data.data () + record + 8);
			return offset < data.size () ? offset : 0;
		}
	}
	return 0;
}

/** Decodes a name-table string: UTF-16BE for Unicode and Windows records, bytes otherwise. */
std::string decodeName (const char* text, int length, bool utf16)
{
	std::string out;
	if (!text || length <= 0)
		return out;
	if (!utf16)
		return std::string (text, static_cast<std::size_t> (length));
	const auto* p = reinterpret_cast<const unsigned char*> (text);
	for (int i = 0; i + 1 < length; i += 2)
	{
		uint32_t c = readU16 (p + i);
		if (c >= 0xD800 && c < 0xDC00 && i + 3 < length)
		{
			const uint32_t low = readU16 (p + i + 2);
			c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
			i += 2;
		}
		if (c < 0x80)
			out += static_cast<char> (c);
		else if (c < 0x800)
		{
			out += static_cast<char> (0xC0 | (c >> 6));
			out += static_cast<char> (0x80 | (c & 0x3F));
		}
		else if (c < 0x10000)
		{
			out += static_cast<char> (0xE0 | (c >> 12));
			out += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
			out += static_cast<char> (0x80 | (c & 0x3F));
		}
		else
		{
			out += static_cast<char> (0xF0 | (c >> 18));
			out += static_cast<char> (0x80 | ((c >> 12) & 0x3F));
			out += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
			out += static_cast<char> (0x80 | (c & 0x3F));
		}
	}
	return out;
}

/** The family as a font menu groups it: the typographic family (name 16) when present, else name 1. */
std::string familyName (const stbtt_fontinfo& info)
{
	for (int nameId : {16, 1})
	{
		int length = 0;
		if (auto* s = stbtt_GetFontNameString (&info, &length, STBTT_PLATFORM_ID_MICROSOFT, STBTT_MS_EID_UNICODE_BMP,
		                                       STBTT_MS_LANG_ENGLISH, nameId))
			return decodeName (s, length, true);
		if (auto* s = stbtt_GetFontNameString (&info, &length, STBTT_PLATFORM_ID_MAC, STBTT_MAC_EID_ROMAN,
		                                       STBTT_MAC_LANG_ENGLISH, nameId))
			return decodeName (s, length, false);
	}
	return {};
}

std::string lowerExtension (const std::filesystem::path& p)
{
	std::string ext = p.extension ().string ();
	std::transform (ext.begin (), ext.end (), ext.begin (), [] (unsigned char c) { return std::tolower (c); });
	return ext;
}

/** Closeness of a face to the wanted style; lower is better. */
int styleDistance (const FontFace& face, bool bold, bool italic)
{
	return std::abs (face.weight - (bold ? 700 : 400)) + (face.italic != italic ? 1000 : 0);
}

} // namespace

bool FontRegistry::loadFaces (const std::string& path, int onlyIndex, std::vector<std::unique_ptr<FontFace>>& into)
{
	// Through a path, so that Windows opens a UTF-8 name as UTF-16 rather than in the ANSI code page.
	std::ifstream in (std::filesystem::u8path (path), std::ios::binary);
	if (!in)
		return false;
	auto data = std::make_shared<std::vector<unsigned char>> (std::istreambuf_iterator<char> (in),
	                                                          std::istreambuf_iterator<char> ());
	return loadFaces (std::move (data), onlyIndex, into);
}

bool FontRegistry::loadFaces (std::shared_ptr<const std::vector<unsigned char>> data, int onlyIndex,
                              std::vector<std::unique_ptr<FontFace>>& into)
{
	if (data->size () < 12)
		return false;
	const int count = std::max (stbtt_GetNumberOfFonts (data->data ()), 0);
	bool any = false;
	for (int index = 0; index < count; ++index)
	{
		if (onlyIndex >= 0 && index != onlyIndex)
			continue;
		const int offset = stbtt_GetFontOffsetForIndex (data->data (), index);
		if (offset < 0 || static_cast<std::size_t> (offset) + 12 > data->size ())
			continue;
		auto face = std::make_unique<FontFace> ();
		face->data = data;
		if (!stbtt_InitFont (&face->info, data->data (), offset))
			continue;
		face->family = familyName (face->info);
		if (face->family.empty ())
			continue;
		const auto start = static_cast<uint32_t> (offset);
		if (uint32_t os2 = findTable (*data, start, "OS/2"); os2 && os2 + 6 <= data->size ())
			face->weight = readU16 (data->data () + os2 + 4);
		if (uint32_t head = findTable (*data, start, "head"); head && head + 46 <= data->size ())
		{
			const uint16_t macStyle = readU16 (data->data () + head + 44);
			face->italic = (macStyle & 2) != 0;
			if (face->weight == 0)
				face->weight = (macStyle & 1) ? 700 : 400;
		}
		into.push_back (std::move (face));
		any = true;
	}
	return any;
}

bool FontRegistry::addFontFile (const std::string& path)
{
	return loadFaces (path, -1, loaded);
}

int FontRegistry::addFontsInFolder (const std::string& folder)
{
	namespace fs = std::filesystem;
	std::error_code ec;
	std::vector<fs::path> files;
	for (fs::directory_iterator it (fs::u8path (folder), ec), end; !ec && it != end; it.increment (ec))
	{
		const std::string ext = lowerExtension (it->path ());
		if ((ext == ".ttf" || ext == ".otf" || ext == ".ttc") && it->is_regular_file (ec))
			files.push_back (it->path ());
	}
	// Directory order varies between file systems; a fixed order keeps the choice of faces stable.
	std::sort (files.begin (), files.end ());
	int count = 0;
	for (const auto& f : files)
		count += addFontFile (f.u8string ()) ? 1 : 0;
	return count;
}

std::vector<std::string> FontRegistry::loadedFamilies () const
{
	std::set<std::string> names;
	for (const auto& f : loaded)
		names.insert (f->family);
	return {names.begin (), names.end ()};
}

const FontFace* FontRegistry::bestLoadedFace (const std::string& family, bool bold, bool italic) const
{
	const FontFace* best = nullptr;
	for (const auto& f : loaded)
	{
		if (!family.empty () && f->family != family)
			continue;
		if (!best || styleDistance (*f, bold, italic) < styleDistance (*best, bold, italic))
			best = f.get ();
	}
	return best;
}

const FontFace* FontRegistry::systemFace (const std::string& family, bool bold, bool italic)
{
	const std::string key = family + (bold ? "|b" : "|") + (italic ? "i" : "");
	if (auto it = systemChoices.find (key); it != systemChoices.end ())
		return it->second;
	const FontFace* face = nullptr;
	SystemFontSource source;
	if (systemFonts.match (family, bold, italic, source))
	{
		std::vector<std::unique_ptr<FontFace>> faces;
		const bool loadedAny =
		    source.data.empty ()
		        ? loadFaces (source.path, source.faceIndex, faces)
		        : loadFaces (std::make_shared<const std::vector<unsigned char>> (std::move (source.data)),
		                     source.faceIndex, faces);
		if (loadedAny)
		{
			// From a whole collection, the face of the family closest to the style.
			auto rank = [&] (const std::unique_ptr<FontFace>& f) {
				return (f->family == family ? 0 : 10000) + styleDistance (*f, bold, italic);
			};
			auto best = std::min_element (faces.begin (), faces.end (),
			                              [&] (const auto& a, const auto& b) { return rank (a) < rank (b); });
			face = best->get ();
			system.push_back (std::move (*best));
		}
	}
	systemChoices[key] = face;
	return face;
}

const FontFace* FontRegistry::resolve (const CFontDesc& font)
{
	const bool bold = (font.getStyle () & kBoldFace) != 0;
	const bool italic = (font.getStyle () & kItalicFace) != 0;
	const std::string& family = font.getName ().getString ();
	if (auto* face = bestLoadedFace (family, bold, italic))
		return face;
	if (auto* face = systemFace (family, bold, italic))
		return face;
	return bestLoadedFace ({}, bold, italic);
}

} // namespace VSTGUI
