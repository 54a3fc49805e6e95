// How a layout puts views into an editor's frame and ties a control to a
// parameter. The view's LayoutContext offers these with its own frame and
// controller; they live here so they are written once, not per product.
#pragma once

#include "source/framework/protocol/paramdescriptor.h"
#include "vstgui/lib/crect.h"

namespace VSTGUI {
class CControl;
class CFrame;
} // namespace VSTGUI

namespace zek::gui {

class VectorLabel;

/** A new label with empty text, added to `frame` after the views already there. */
VectorLabel* addLabel (VSTGUI::CFrame& frame, const VSTGUI::CRect& size);

/** Gives `control` the descriptor's step count (toolkit value controls only,
 *  and only a stepped one), the value `normalized` (snapped by a stepped
 *  control) and the descriptor's ID as its tag. */
void bindControl (VSTGUI::CControl& control, const ParamDescriptor& descriptor, double normalized);

} // namespace zek::gui
