// How lines end, meet and dash.
#pragma once

#include "vstguibase.h"

#include <vector>

namespace VSTGUI {

class CLineStyle
{
public:
	enum LineCap
	{
		kLineCapButt = 0,
		kLineCapRound,
		kLineCapSquare
	};
	enum LineJoin
	{
		kLineJoinMiter = 0,
		kLineJoinRound,
		kLineJoinBevel
	};
	using CoordVector = std::vector<CCoord>;

	CLineStyle (LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0.,
	            CoordVector dashes = {})
	: lineCap (cap), lineJoin (join), dashPhase (dashPhase), dashLengths (std::move (dashes))
	{
	}

	LineCap getLineCap () const { return lineCap; }
	LineJoin getLineJoin () const { return lineJoin; }
	CCoord getDashPhase () const { return dashPhase; }
	const CoordVector& getDashLengths () const { return dashLengths; }
	void setLineCap (LineCap cap) { lineCap = cap; }
	void setLineJoin (LineJoin join) { lineJoin = join; }

	bool operator== (const CLineStyle& o) const
	{
		return lineCap == o.lineCap && lineJoin == o.lineJoin && dashPhase == o.dashPhase &&
		       dashLengths == o.dashLengths;
	}
	bool operator!= (const CLineStyle& o) const { return !(*this == o); }

private:
	LineCap lineCap;
	LineJoin lineJoin;
	CCoord dashPhase;
	CoordVector dashLengths;
};

/** Solid, butt caps, mitred joins: the default style. */
extern const CLineStyle kLineSolid;

} // namespace VSTGUI
