#include "softwaresurface.h"

#include "softwaredrawcontext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

int32_t pixels (CCoord length)
{
	return static_cast<int32_t> (std::max (std::lround (length), 0l));
}

} // namespace

SoftwareSurface::SoftwareSurface (const CRect& size, FontRegistry& fonts)
: fonts (fonts), buffer (pixels (size.getWidth ()), pixels (size.getHeight ()))
{
}

void SoftwareSurface::invalidate (const CRect& rect)
{
	if (dirty.isEmpty ())
		dirty = rect;
	else
		dirty.unite (rect);
	dirty.bound (getBounds ());
}

void SoftwareSurface::resize (const CRect& size)
{
	buffer.resize (pixels (size.getWidth ()), pixels (size.getHeight ()));
	dirty = getBounds ();
}

CRect SoftwareSurface::render (IPlatformFrameCallback& frame)
{
	if (dirty.isEmpty ())
		return {};
	const CRect area = dirty;
	dirty = CRect ();
	SoftwareDrawContext context (buffer, fonts);
	frame.platformDrawRect (&context, area);
	return area;
}

void SoftwareSurface::renderAll (IPlatformFrameCallback& frame)
{
	dirty = getBounds ();
	render (frame);
}

} // namespace VSTGUI
