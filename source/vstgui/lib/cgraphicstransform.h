// An affine transform: x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy.
#pragma once

#include "crect.h"

#include <cmath>

namespace VSTGUI {

struct CGraphicsTransform
{
	double m11 {1}, m12 {0}, m21 {0}, m22 {1}, dx {0}, dy {0};

	constexpr CGraphicsTransform () = default;
	constexpr CGraphicsTransform (double a11, double a12, double a21, double a22, double tx, double ty)
	: m11 (a11), m12 (a12), m21 (a21), m22 (a22), dx (tx), dy (ty)
	{
	}

	/** Applies `this` after `t`. */
	CGraphicsTransform operator* (const CGraphicsTransform& t) const
	{
		return {m11 * t.m11 + m12 * t.m21, m11 * t.m12 + m12 * t.m22,    m21 * t.m11 + m22 * t.m21,
		        m21 * t.m12 + m22 * t.m22, m11 * t.dx + m12 * t.dy + dx, m21 * t.dx + m22 * t.dy + dy};
	}
	CGraphicsTransform& translate (double x, double y)
	{
		*this = CGraphicsTransform (1, 0, 0, 1, x, y) * *this;
		return *this;
	}
	CGraphicsTransform& translate (const CPoint& p) { return translate (p.x, p.y); }
	CGraphicsTransform& scale (double sx, double sy)
	{
		*this = CGraphicsTransform (sx, 0, 0, sy, 0, 0) * *this;
		return *this;
	}

	CPoint transform (const CPoint& p) const { return {m11 * p.x + m12 * p.y + dx, m21 * p.x + m22 * p.y + dy}; }
	/** The bounding box of the transformed rectangle. */
	CRect transform (const CRect& r) const
	{
		CPoint a = transform (r.getTopLeft ()), b = transform (r.getBottomRight ());
		CPoint c = transform (r.getTopRight ()), d = transform (r.getBottomLeft ());
		return {std::min ({a.x, b.x, c.x, d.x}), std::min ({a.y, b.y, c.y, d.y}), std::max ({a.x, b.x, c.x, d.x}),
		        std::max ({a.y, b.y, c.y, d.y})};
	}
	/** How much lengths grow, for line widths and font sizes. */
	double lengthScale () const { return std::sqrt (std::fabs (m11 * m22 - m12 * m21)); }
	bool isInvariant () const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }
};

} // namespace VSTGUI
