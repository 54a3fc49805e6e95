// A font description: family name, size in pixels (em height) and face flags.
// The platform resolves it to a font file when text is drawn.
#pragma once

#include "cstring.h"
#include "vstguibase.h"

namespace VSTGUI {

enum CTxtFace
{
	kNormalFace = 0,
	kBoldFace = 1 << 1,
	kItalicFace = 1 << 2,
	kUnderlineFace = 1 << 3,
	kStrikethroughFace = 1 << 4
};

class CFontDesc : public CBaseObject
{
public:
	CFontDesc (const UTF8String& name = "", const CCoord& size = 0, const int32_t style = 0)
	: name (name), size (size), style (style)
	{
	}

	const UTF8String& getName () const { return name; }
	const CCoord& getSize () const { return size; }
	int32_t getStyle () const { return style; }
	void setName (const UTF8String& newName) { name = newName; }
	void setSize (CCoord newSize) { size = newSize; }
	void setStyle (int32_t newStyle) { style = newStyle; }

private:
	UTF8String name;
	CCoord size;
	int32_t style;
};

using CFontRef = CFontDesc*;

} // namespace VSTGUI
