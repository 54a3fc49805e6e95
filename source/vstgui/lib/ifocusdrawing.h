// Views that describe their own focus outline for the frame's focus drawing.
#pragma once

namespace VSTGUI {

class CGraphicsPath;

class IFocusDrawing
{
public:
	virtual ~IFocusDrawing () = default;
	/** true: the frame draws the outline after all views. */
	virtual bool drawFocusOnTop () = 0;
	/** Adds the outline (frame coordinates) to `outPath`; false when there is none. */
	virtual bool getFocusPath (CGraphicsPath& outPath) = 0;
};

} // namespace VSTGUI
