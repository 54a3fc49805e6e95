#include "rasteriser.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

constexpr int kSubRows = 16;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTolerance = 0.05;
constexpr double kMiterLimit = 10.0;

struct Edge
{
	double x0, y0, x1, y1;
	int direction;
	double top () const { return std::min (y0, y1); }
	double bottom () const { return std::max (y0, y1); }
	double xAt (double y) const { return x0 + (y - y0) * (x1 - x0) / (y1 - y0); }
};

struct Crossing
{
	double x;
	int direction;
};

/** Adds `weight` times the covered part of [a, b) to each pixel of the row. */
void addSpan (std::vector<float>& row, double a, double b, float weight)
{
	const double width = static_cast<double> (row.size ());
	a = std::clamp (a, 0.0, width);
	b = std::clamp (b, 0.0, width);
	if (b <= a)
		return;
	const auto ia = static_cast<std::size_t> (a);
	const auto ib = static_cast<std::size_t> (b);
	if (ia == ib)
	{
		row[ia] += static_cast<float> (b - a) * weight;
		return;
	}
	row[ia] += static_cast<float> (static_cast<double> (ia + 1) - a) * weight;
	for (std::size_t i = ia + 1; i < ib; ++i)
		row[i] += weight;
	if (ib < row.size ())
		row[ib] += static_cast<float> (b - static_cast<double> (ib)) * weight;
}

double signedArea (const Contour& c)
{
	double area = 0;
	for (std::size_t i = 0, n = c.size (); i < n; ++i)
	{
		const CPoint& p = c[i];
		const CPoint& q = c[(i + 1) % n];
		area += p.x * q.y - q.x * p.y;
	}
	return area / 2;
}

/** Pieces of a stroke overlap; giving them one orientation makes the non-zero rule unite them. */
void addPiece (std::vector<Contour>& out, Contour piece)
{
	if (signedArea (piece) < 0)
		std::reverse (piece.begin (), piece.end ());
	out.push_back (std::move (piece));
}

Contour disc (const CPoint& centre, double radius)
{
	Contour c;
	appendEllipseArc (c, centre, radius, radius, 0, 2 * kPi);
	if (!c.empty ())
		c.pop_back ();
	return c;
}

CPoint normalOf (const CPoint& from, const CPoint& to)
{
	const double dx = to.x - from.x, dy = to.y - from.y;
	const double len = std::hypot (dx, dy);
	return {-dy / len, dx / len};
}

void addJoin (std::vector<Contour>& out, const CPoint& prev, const CPoint& p, const CPoint& next, double half,
              CLineStyle::LineJoin join)
{
	if (join == CLineStyle::kLineJoinRound)
	{
		addPiece (out, disc (p, half));
		return;
	}
	CPoint n1 = normalOf (prev, p), n2 = normalOf (p, next);
	const CPoint d2 (next.x - p.x, next.y - p.y);
	// The outer side of the corner is the one whose normal points away from the next segment.
	if (n1.x * d2.x + n1.y * d2.y > 0)
	{
		n1 = {-n1.x, -n1.y};
		n2 = {-n2.x, -n2.y};
	}
	const CPoint a (p.x + n1.x * half, p.y + n1.y * half);
	const CPoint b (p.x + n2.x * half, p.y + n2.y * half);
	const double cosine = n1.x * n2.x + n1.y * n2.y;
	if (join == CLineStyle::kLineJoinMiter && cosine > -0.9999)
	{
		const double ratio = std::sqrt (2.0 / (1.0 + cosine));
		if (ratio <= kMiterLimit)
		{
			const double k = half / (1.0 + cosine);
			const CPoint m (p.x + (n1.x + n2.x) * k, p.y + (n1.y + n2.y) * k);
			addPiece (out, {p, a, m, b});
			return;
		}
	}
	addPiece (out, {p, a, b});
}

} // namespace

void appendEllipseArc (Contour& out, const CPoint& centre, double rx, double ry, double startAngle, double sweep,
                       double deviceScale)
{
	const double r = std::max ({std::fabs (rx) * deviceScale, std::fabs (ry) * deviceScale, kTolerance});
	const double step = r > kTolerance ? 2 * std::acos (1 - kTolerance / r) : kPi / 4;
	const int n = std::clamp (static_cast<int> (std::ceil (std::fabs (sweep) / step)), 4, 2048);
	for (int i = 0; i <= n; ++i)
	{
		const double a = startAngle + sweep * i / n;
		out.emplace_back (centre.x + rx * std::cos (a), centre.y + ry * std::sin (a));
	}
}

void fillContours (PixelBuffer& target, const std::vector<Contour>& contours, FillRule rule, const CColor& color,
                   const CRect& clip, bool antialias)
{
	std::vector<Edge> edges;
	double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
	for (const auto& c : contours)
	{
		for (std::size_t i = 0, n = c.size (); n > 2 && i < n; ++i)
		{
			const CPoint& p = c[i];
			const CPoint& q = c[(i + 1) % n];
			if (!std::isfinite (p.x) || !std::isfinite (p.y) || !std::isfinite (q.x) || !std::isfinite (q.y))
				return;
			minX = std::min (minX, p.x);
			maxX = std::max (maxX, p.x);
			minY = std::min (minY, p.y);
			maxY = std::max (maxY, p.y);
			if (p.y != q.y)
				edges.push_back ({p.x, p.y, q.x, q.y, q.y > p.y ? 1 : -1});
		}
	}
	if (edges.empty () || color.alpha == 0)
		return;
	const int left = static_cast<int> (std::max (std::floor (minX), std::max (clip.left, 0.)));
	const int right =
	    static_cast<int> (std::min (std::ceil (maxX), std::min (clip.right, static_cast<double> (target.getWidth ()))));
	const int top = static_cast<int> (std::max (std::floor (minY), std::max (clip.top, 0.)));
	const int bottom = static_cast<int> (
	    std::min (std::ceil (maxY), std::min (clip.bottom, static_cast<double> (target.getHeight ()))));
	if (right <= left || bottom <= top)
		return;

	std::sort (edges.begin (), edges.end (), [] (const Edge& a, const Edge& b) { return a.top () < b.top (); });
	const int subRows = antialias ? kSubRows : 1;
	const float weight = 1.f / static_cast<float> (subRows);
	std::vector<float> coverage (static_cast<std::size_t> (right - left));
	std::vector<const Edge*> active;
	std::vector<Crossing> crossings;
	std::size_t nextEdge = 0;

	for (int y = top; y < bottom; ++y)
	{
		std::fill (coverage.begin (), coverage.end (), 0.f);
		for (int s = 0; s < subRows; ++s)
		{
			const double sy = y + (s + 0.5) / subRows;
			while (nextEdge < edges.size () && edges[nextEdge].top () <= sy)
				active.push_back (&edges[nextEdge++]);
			active.erase (
			    std::remove_if (active.begin (), active.end (), [sy] (const Edge* e) { return e->bottom () <= sy; }),
			    active.end ());
			crossings.clear ();
			for (const Edge* e : active)
				if (e->top () <= sy)
					crossings.push_back ({e->xAt (sy) - left, e->direction});
			std::sort (crossings.begin (), crossings.end (),
			           [] (const Crossing& a, const Crossing& b) { return a.x < b.x; });
			int winding = 0;
			for (std::size_t i = 0; i + 1 < crossings.size (); ++i)
			{
				winding += crossings[i].direction;
				const bool inside = rule == FillRule::NonZero ? winding != 0 : (winding & 1) != 0;
				if (!inside)
					continue;
				double a = crossings[i].x, b = crossings[i + 1].x;
				if (!antialias)
				{
					// Whole pixels whose centres lie in the span.
					a = std::ceil (a - 0.5);
					b = std::ceil (b - 0.5);
				}
				addSpan (coverage, a, b, weight);
			}
		}
		for (int x = left; x < right; ++x)
			target.blend (x, y, color, coverage[static_cast<std::size_t> (x - left)]);
	}
}

std::vector<Contour> strokeOutline (const Contour& input, bool closed, double width, CLineStyle::LineCap cap,
                                    CLineStyle::LineJoin join)
{
	std::vector<Contour> out;
	if (!(width > 0) || input.empty ())
		return out;
	// Repeated points carry no direction.
	Contour pts;
	for (const auto& p : input)
		if (pts.empty () || std::hypot (p.x - pts.back ().x, p.y - pts.back ().y) > 1e-9)
			pts.push_back (p);
	if (closed && pts.size () > 2 &&
	    std::hypot (pts.front ().x - pts.back ().x, pts.front ().y - pts.back ().y) <= 1e-9)
		pts.pop_back ();
	const double half = width / 2;
	if (pts.size () == 1)
	{
		// A zero-length line shows only its caps.
		if (cap == CLineStyle::kLineCapRound)
			addPiece (out, disc (pts[0], half));
		else if (cap == CLineStyle::kLineCapSquare)
			addPiece (out, {{pts[0].x - half, pts[0].y - half},
			                {pts[0].x + half, pts[0].y - half},
			                {pts[0].x + half, pts[0].y + half},
			                {pts[0].x - half, pts[0].y + half}});
		return out;
	}
	if (pts.size () == 2)
		closed = false;
	const std::size_t n = pts.size ();
	const std::size_t segments = closed ? n : n - 1;
	for (std::size_t i = 0; i < segments; ++i)
	{
		CPoint a = pts[i], b = pts[(i + 1) % n];
		const CPoint nrm = normalOf (a, b);
		if (!closed && cap == CLineStyle::kLineCapSquare)
		{
			const CPoint d (nrm.y * half, -nrm.x * half);
			if (i == 0)
				a = {a.x - d.x, a.y - d.y};
			if (i + 1 == segments)
				b = {b.x + d.x, b.y + d.y};
		}
		addPiece (out, {{a.x + nrm.x * half, a.y + nrm.y * half},
		                {b.x + nrm.x * half, b.y + nrm.y * half},
		                {b.x - nrm.x * half, b.y - nrm.y * half},
		                {a.x - nrm.x * half, a.y - nrm.y * half}});
	}
	for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
		addJoin (out, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], half, join);
	if (!closed && cap == CLineStyle::kLineCapRound)
	{
		addPiece (out, disc (pts.front (), half));
		addPiece (out, disc (pts.back (), half));
	}
	return out;
}

} // namespace VSTGUI
