#include "cdrawcontext.h"

namespace VSTGUI {

const CLineStyle kLineSolid;

CDrawContext::CDrawContext (const CRect& surfaceRect) : surfaceRect (surfaceRect), transforms (1)
{
	state.deviceClip = surfaceRect;
}

void CDrawContext::setFont (const CFontDesc* font, const CCoord& size, const int32_t& style)
{
	if (!font)
		return;
	if (size == 0 && style == -1)
	{
		state.font = const_cast<CFontDesc*> (font);
		return;
	}
	// A changed size or style gets its own description, so the caller's stays as it is.
	state.font = makeOwned<CFontDesc> (font->getName (), size == 0 ? font->getSize () : size,
	                                   style == -1 ? font->getStyle () : style);
}

void CDrawContext::setClipRect (const CRect& clip)
{
	state.deviceClip = getCurrentTransform ().transform (clip);
	state.deviceClip.bound (surfaceRect);
}

CRect CDrawContext::getClipRect () const
{
	const auto& t = getCurrentTransform ();
	if (t.m11 == 0 || t.m22 == 0)
		return {};
	const auto& c = state.deviceClip;
	return {(c.left - t.dx) / t.m11, (c.top - t.dy) / t.m22, (c.right - t.dx) / t.m11, (c.bottom - t.dy) / t.m22};
}

void CDrawContext::resetClipRect ()
{
	state.deviceClip = surfaceRect;
}

void CDrawContext::saveGlobalState ()
{
	savedStates.push_back (state);
}

void CDrawContext::restoreGlobalState ()
{
	if (savedStates.empty ())
		return;
	state = savedStates.back ();
	savedStates.pop_back ();
}

CGraphicsPath* CDrawContext::createGraphicsPath ()
{
	return new CGraphicsPath;
}

CGraphicsPath* CDrawContext::createRoundRectGraphicsPath (const CRect& size, CCoord radius)
{
	auto* path = createGraphicsPath ();
	if (path)
		path->addRoundRect (size, radius);
	return path;
}

void CDrawContext::pushTransform (const CGraphicsTransform& t)
{
	transforms.push_back (getCurrentTransform () * t);
}

void CDrawContext::popTransform ()
{
	if (transforms.size () > 1)
		transforms.pop_back ();
}

} // namespace VSTGUI
