#include "softwaredrawcontext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

constexpr double kPi = 3.14159265358979323846;

/** Decodes UTF-8; a malformed byte becomes U+FFFD. */
std::vector<char32_t> decodeUtf8 (const std::string& s)
{
	std::vector<char32_t> out;
	for (std::size_t i = 0; i < s.size ();)
	{
		const auto c = static_cast<unsigned char> (s[i]);
		int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
		char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
		bool ok = extra >= 0 && i + static_cast<std::size_t> (extra) < s.size ();
		for (int k = 1; ok && k <= extra; ++k)
		{
			const auto cc = static_cast<unsigned char> (s[i + static_cast<std::size_t> (k)]);
			ok = (cc & 0xC0) == 0x80;
			cp = (cp << 6) | (cc & 0x3Fu);
		}
		if (!ok)
		{
			out.push_back (0xFFFD);
			++i;
			continue;
		}
		out.push_back (cp);
		i += static_cast<std::size_t> (extra) + 1;
	}
	return out;
}

void appendRoundRect (Contour& c, const CRect& r, double radius, double deviceScale)
{
	radius = std::min ({radius, r.getWidth () / 2, r.getHeight () / 2});
	if (!(radius > 0))
	{
		c.insert (c.end (), {r.getTopLeft (), r.getTopRight (), r.getBottomRight (), r.getBottomLeft ()});
		return;
	}
	appendEllipseArc (c, {r.right - radius, r.top + radius}, radius, radius, -kPi / 2, kPi / 2, deviceScale);
	appendEllipseArc (c, {r.right - radius, r.bottom - radius}, radius, radius, 0, kPi / 2, deviceScale);
	appendEllipseArc (c, {r.left + radius, r.bottom - radius}, radius, radius, kPi / 2, kPi / 2, deviceScale);
	appendEllipseArc (c, {r.left + radius, r.top + radius}, radius, radius, kPi, kPi / 2, deviceScale);
}

} // namespace

SoftwareDrawContext::SoftwareDrawContext (PixelBuffer& target, FontRegistry& fonts)
: CDrawContext (CRect (0, 0, target.getWidth (), target.getHeight ())), target (target), fonts (fonts)
{
}

CColor SoftwareDrawContext::withGlobalAlpha (CColor c) const
{
	c.alpha = static_cast<uint8_t> (std::lround (c.alpha * std::clamp (getGlobalAlpha (), 0.f, 1.f)));
	return c;
}

Contour SoftwareDrawContext::toDevice (const PointList& points) const
{
	Contour out;
	out.reserve (points.size ());
	for (const auto& p : points)
		out.push_back (getCurrentTransform ().transform (p));
	return out;
}

void SoftwareDrawContext::fill (const std::vector<Contour>& contours, FillRule rule)
{
	fillContours (target, contours, rule, withGlobalAlpha (getFillColor ()), deviceClip (),
	              getDrawMode ().antialias ());
}

void SoftwareDrawContext::stroke (const Contour& points, bool closed)
{
	const double width = getLineWidth () * getCurrentTransform ().lengthScale ();
	const auto outline =
	    strokeOutline (points, closed, width, getLineStyle ().getLineCap (), getLineStyle ().getLineJoin ());
	fillContours (target, outline, FillRule::NonZero, withGlobalAlpha (getFrameColor ()), deviceClip (),
	              getDrawMode ().antialias ());
}

void SoftwareDrawContext::drawLine (const CPoint& start, const CPoint& end)
{
	stroke (toDevice ({start, end}), false);
}

void SoftwareDrawContext::drawPolygon (const PointList& polygon, const CDrawStyle drawStyle)
{
	const Contour device = toDevice (polygon);
	if (drawStyle != kDrawStroked)
		fill ({device}, FillRule::NonZero);
	// A stroked polygon is the open line through its points.
	if (drawStyle != kDrawFilled)
		stroke (device, false);
}

void SoftwareDrawContext::drawRect (const CRect& rect, const CDrawStyle drawStyle)
{
	const Contour device =
	    toDevice ({rect.getTopLeft (), rect.getTopRight (), rect.getBottomRight (), rect.getBottomLeft ()});
	if (drawStyle != kDrawStroked)
		fill ({device}, FillRule::NonZero);
	if (drawStyle != kDrawFilled)
		stroke (device, true);
}

void SoftwareDrawContext::drawEllipse (const CRect& rect, const CDrawStyle drawStyle)
{
	Contour c;
	appendEllipseArc (c, rect.getCenter (), rect.getWidth () / 2, rect.getHeight () / 2, 0, 2 * kPi,
	                  getCurrentTransform ().lengthScale ());
	c.pop_back ();
	const Contour device = toDevice (c);
	if (drawStyle != kDrawStroked)
		fill ({device}, FillRule::NonZero);
	if (drawStyle != kDrawFilled)
		stroke (device, true);
}

std::vector<SoftwareDrawContext::Subpath> SoftwareDrawContext::flatten (const CGraphicsPath& path,
                                                                        const CGraphicsTransform& t) const
{
	const double scale = t.lengthScale ();
	std::vector<Subpath> out;
	auto current = [&] () -> Subpath& {
		if (out.empty () || out.back ().closed)
			out.push_back ({});
		return out.back ();
	};
	auto closedShape = [&] (Contour c) {
		for (auto& p : c)
			p = t.transform (p);
		out.push_back ({std::move (c), true});
	};
	for (const auto& e : path.getElements ())
	{
		using E = CGraphicsPath::Element;
		switch (e.type)
		{
			case E::kBeginSubpath: out.push_back ({{t.transform (e.point)}, false}); break;
			case E::kLine: current ().points.push_back (t.transform (e.point)); break;
			case E::kBezierCurve:
			{
				auto& sp = current ();
				const CPoint p0 = sp.points.empty () ? t.transform (e.control1) : sp.points.back ();
				const CPoint p1 = t.transform (e.control1), p2 = t.transform (e.control2), p3 = t.transform (e.point);
				const double length = std::hypot (p1.x - p0.x, p1.y - p0.y) + std::hypot (p2.x - p1.x, p2.y - p1.y) +
				                      std::hypot (p3.x - p2.x, p3.y - p2.y);
				const int n = std::clamp (static_cast<int> (std::ceil (length / 2)), 4, 256);
				for (int i = 1; i <= n; ++i)
				{
					const double u = static_cast<double> (i) / n, v = 1 - u;
					sp.points.emplace_back (
					    v * v * v * p0.x + 3 * v * v * u * p1.x + 3 * v * u * u * p2.x + u * u * u * p3.x,
					    v * v * v * p0.y + 3 * v * v * u * p1.y + 3 * v * u * u * p2.y + u * u * u * p3.y);
				}
				break;
			}
			case E::kArc:
			{
				double sweep = e.endAngle - e.startAngle;
				if (e.clockwise && sweep < 0)
					sweep += 360;
				if (!e.clockwise && sweep > 0)
					sweep -= 360;
				Contour c;
				appendEllipseArc (c, e.rect.getCenter (), e.rect.getWidth () / 2, e.rect.getHeight () / 2,
				                  e.startAngle * kPi / 180, sweep * kPi / 180, scale);
				auto& sp = current ();
				for (const auto& p : c)
					sp.points.push_back (t.transform (p));
				break;
			}
			case E::kEllipse:
			{
				Contour c;
				appendEllipseArc (c, e.rect.getCenter (), e.rect.getWidth () / 2, e.rect.getHeight () / 2, 0, 2 * kPi,
				                  scale);
				c.pop_back ();
				closedShape (std::move (c));
				break;
			}
			case E::kRect:
				closedShape (
				    {e.rect.getTopLeft (), e.rect.getTopRight (), e.rect.getBottomRight (), e.rect.getBottomLeft ()});
				break;
			case E::kRoundRect:
			{
				Contour c;
				appendRoundRect (c, e.rect, e.radius, scale);
				closedShape (std::move (c));
				break;
			}
			case E::kCloseSubpath:
				if (!out.empty ())
					out.back ().closed = true;
				break;
		}
	}
	return out;
}

void SoftwareDrawContext::drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode, CGraphicsTransform* transformation)
{
	if (!path)
		return;
	const CGraphicsTransform t = transformation ? getCurrentTransform () * *transformation : getCurrentTransform ();
	const auto subpaths = flatten (*path, t);
	if (mode == kPathStroked)
	{
		for (const auto& sp : subpaths)
			stroke (sp.points, sp.closed);
		return;
	}
	std::vector<Contour> contours;
	for (const auto& sp : subpaths)
		contours.push_back (sp.points);
	fill (contours, mode == kPathFilledEvenOdd ? FillRule::EvenOdd : FillRule::NonZero);
}

bool SoftwareDrawContext::layoutText (const UTF8String& string, TextLayout& layout)
{
	const auto& font = getFont ();
	if (!font || string.empty ())
		return false;
	layout.face = fonts.resolve (*font);
	const double pixelSize = font->getSize () * getCurrentTransform ().lengthScale ();
	if (!layout.face || !(pixelSize > 0))
		return false;
	const stbtt_fontinfo& info = layout.face->info;
	layout.scale = stbtt_ScaleForMappingEmToPixels (&info, static_cast<float> (pixelSize));
	double pen = 0;
	int previous = 0;
	for (char32_t cp : decodeUtf8 (string.getString ()))
	{
		const int glyph = stbtt_FindGlyphIndex (&info, static_cast<int> (cp));
		if (previous)
			pen += layout.scale * stbtt_GetGlyphKernAdvance (&info, previous, glyph);
		layout.glyphs.push_back (glyph);
		layout.offsets.push_back (pen);
		int advance = 0, bearing = 0;
		stbtt_GetGlyphHMetrics (&info, glyph, &advance, &bearing);
		pen += layout.scale * advance;
		previous = glyph;
	}
	layout.width = pen;
	return true;
}

void SoftwareDrawContext::drawString (const UTF8String& string, const CRect& rect, const CHoriTxtAlign hAlign,
                                      bool antialias)
{
	TextLayout layout;
	if (!layoutText (string, layout))
		return;
	const stbtt_fontinfo& info = layout.face->info;
	const CRect device = getCurrentTransform ().transform (rect);
	int ascent = 0, descent = 0, gap = 0;
	stbtt_GetFontVMetrics (&info, &ascent, &descent, &gap);
	// The line's ascent-to-descent box sits in the middle of the rectangle.
	const double baseline = device.getCenter ().y + layout.scale * (ascent + descent) / 2.0;
	double x = device.left;
	if (hAlign == kCenterText)
		x = device.getCenter ().x - layout.width / 2;
	else if (hAlign == kRightText)
		x = device.right - layout.width;

	const CColor color = withGlobalAlpha (getFontColor ());
	const CRect& clip = deviceClip ();
	std::vector<unsigned char> bitmap;
	for (std::size_t i = 0; i < layout.glyphs.size (); ++i)
	{
		const double gx = x + layout.offsets[i];
		const double ox = std::floor (gx), oy = std::floor (baseline);
		const auto shiftX = static_cast<float> (gx - ox), shiftY = static_cast<float> (baseline - oy);
		int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
		stbtt_GetGlyphBitmapBoxSubpixel (&info, layout.glyphs[i], layout.scale, layout.scale, shiftX, shiftY, &x0, &y0,
		                                 &x1, &y1);
		const int w = x1 - x0, h = y1 - y0;
		if (w <= 0 || h <= 0)
			continue;
		bitmap.assign (static_cast<std::size_t> (w) * static_cast<std::size_t> (h), 0);
		stbtt_MakeGlyphBitmapSubpixel (&info, bitmap.data (), w, h, w, layout.scale, layout.scale, shiftX, shiftY,
		                               layout.glyphs[i]);
		const int px = static_cast<int> (ox) + x0, py = static_cast<int> (oy) + y0;
		for (int row = 0; row < h; ++row)
		{
			const int ty = py + row;
			if (ty < clip.top || ty >= clip.bottom)
				continue;
			for (int col = 0; col < w; ++col)
			{
				const int tx = px + col;
				if (tx < clip.left || tx >= clip.right)
					continue;
				float coverage = bitmap[static_cast<std::size_t> (row * w + col)] / 255.f;
				if (!antialias)
					coverage = coverage >= 0.5f ? 1.f : 0.f;
				target.blend (tx, ty, color, coverage);
			}
		}
	}
}

CCoord SoftwareDrawContext::getStringWidth (const UTF8String& string)
{
	TextLayout layout;
	if (!layoutText (string, layout))
		return 0;
	return layout.width / getCurrentTransform ().lengthScale ();
}

} // namespace VSTGUI
