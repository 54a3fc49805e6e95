// The dial's shapes found by what they are, for the tests of the controls that
// draw a dial (the dial's own test checks their drawing order).
#pragma once

#include "drawnshapes.h"

#include "source/framework/gui/controls/palette.h"

namespace zek::gui::test {

inline const Shape* dialBody (const std::vector<Shape>& shapes)
{
	return findShape (shapes, [] (const Shape& s) { return s.kind == "fillEllipse" && s.colour == kDialBodyColour; });
}

/** The arc up to the value: the one arc not in the track's colour. */
inline const Shape* valueArc (const std::vector<Shape>& shapes)
{
	return findShape (shapes, [] (const Shape& s) { return s.kind == "polygon" && s.colour != kOutlineColour; });
}

inline const Shape* dialPointer (const std::vector<Shape>& shapes)
{
	return findShape (shapes, [] (const Shape& s) { return s.kind == "line"; });
}

inline const Shape* focusRing (const std::vector<Shape>& shapes)
{
	return findShape (shapes, [] (const Shape& s) { return s.kind == "strokeEllipse"; });
}

} // namespace zek::gui::test
