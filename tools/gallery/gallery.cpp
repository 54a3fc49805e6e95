// Renders the toolkit's labels and buttons in every tone, alignment, style and
// visual state, at zoom 1 and 2, into one PNG file for a person to look at.
//
//   lumbra-gallery [output.png]
#include "source/framework/gui/hamburgerbutton.h"
#include "source/framework/gui/palette.h"
#include "source/framework/gui/toolkit.h"
#include "source/framework/gui/vectoractionbutton.h"
#include "source/framework/gui/vectorlabel.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/offscreen/offscreenframe.h"
#include "vstgui/lib/platform/software/pngwriter.h"

#include <cstdio>
#include <string>

using namespace VSTGUI;
using namespace zek::gui;

namespace {

constexpr CCoord kWidth = 560;
constexpr CCoord kHeight = 264;
const CColor kGuideColour {60, 64, 72, 255};
const CColor kSheetColour {30, 32, 36, 255};
const char* const kStateNames[] = {"normal", "hover", "pressed"};

/** A thin outline that shows where a transparent view lies. */
class GuideBox : public CView
{
public:
	using CView::CView;
	void draw (CDrawContext* context) override
	{
		context->setDrawMode (kAntiAliasing | kNonIntegralMode);
		context->setFrameColor (kGuideColour);
		context->setLineWidth (1);
		CRect r = getViewSize ();
		r.inset (0.5, 0.5);
		context->drawRect (r, kDrawStroked);
		setDirty (false);
	}
};

VectorLabel* addLabel (CFrame& frame, const CRect& r, const std::string& text, int32_t tone, int32_t alignment,
                       float size = 13.f, bool bold = false)
{
	auto* label = new VectorLabel (r, text);
	label->setTone (tone);
	label->setAlignment (alignment);
	label->setFontSize (size);
	label->setBold (bold);
	frame.addView (label);
	return label;
}

void addLabels (CFrame& frame)
{
	addLabel (frame, {12, 6, 400, 30}, "Lumbra toolkit gallery", 0, 0, 15, true);
	const char* alignNames[] = {"left", "centre", "right"};
	for (int32_t tone = 0; tone < 2; ++tone)
		for (int32_t align = 0; align < 3; ++align)
		{
			const CRect r (12 + align * 180, 36 + tone * 26, 12 + align * 180 + 170, 36 + tone * 26 + 22);
			frame.addView (new GuideBox (r));
			addLabel (frame, r, std::string (tone ? "dim " : "text ") + alignNames[align], tone, align);
		}
}

void addButtonRow (CFrame& frame, CCoord top, int32_t style, CView*& focusTarget)
{
	addLabel (frame, {12, top, 92, top + 28}, style == 1 ? "primary" : "secondary", 1, 0, 11);
	for (int32_t state = 1; state <= 3; ++state)
		for (int focus = 0; focus < 2; ++focus)
		{
			const CCoord left = 96 + ((state - 1) * 2 + focus) * 76;
			auto* button = new VectorActionButton ({left, top, left + 70, top + 28}, nullptr, -1);
			button->setStyle (style);
			button->setCaption (kStateNames[state - 1]);
			button->setForcedState (state);
			frame.addView (button);
			if (focus && state == 1 && style == 0)
				focusTarget = button; // the real keyboard focus, the others by highlight
			else if (focus)
				button->setFocusHighlight (true);
		}
}

void addHamburgers (CFrame& frame, CCoord top)
{
	addLabel (frame, {12, top, 92, top + 18}, "menu", 1, 0, 11);
	for (int32_t state = 1; state <= 3; ++state)
		for (int focus = 0; focus < 2; ++focus)
		{
			const CCoord left = 96 + ((state - 1) * 2 + focus) * 76 + 26;
			auto* button = new HamburgerButton ({left, top, left + 18, top + 18}, nullptr, -1);
			button->setForcedState (state);
			button->setFocusHighlight (focus != 0);
			frame.addView (button);
		}
}

void addColumnTitles (CFrame& frame, CCoord top)
{
	for (int32_t state = 1; state <= 3; ++state)
		for (int focus = 0; focus < 2; ++focus)
		{
			const CCoord left = 96 + ((state - 1) * 2 + focus) * 76;
			addLabel (frame, {left, top, left + 70, top + 16},
			          std::string (kStateNames[state - 1]) + (focus ? " + focus" : ""), 1, 1, 10);
		}
}

/** Copies `source` into `target` with its top left at (x, y). */
void blit (PixelBuffer& target, const PixelBuffer& source, int32_t x, int32_t y)
{
	for (int32_t row = 0; row < source.getHeight () && row + y < target.getHeight (); ++row)
		for (int32_t col = 0; col < source.getWidth () && col + x < target.getWidth (); ++col)
			target.row (row + y)[col + x] = source.row (row)[col];
}

} // namespace

int main (int argc, char* argv[])
{
	const std::string output = argc > 1 ? argv[1] : "gallery.png";
	initialiseToolkit (nullptr);
	std::printf ("UI font family: %s\n", uiFontFamily ().c_str ());

	auto* frame = new CFrame ({0, 0, kWidth, kHeight}, nullptr);
	prepareFrame (frame);
	addLabels (*frame);
	addColumnTitles (*frame, 94);
	CView* focusTarget = nullptr;
	addButtonRow (*frame, 112, 0, focusTarget);
	addButtonRow (*frame, 150, 1, focusTarget);
	addHamburgers (*frame, 196);
	addLabel (*frame, {12, 230, kWidth - 12, 260}, "Ch 1: smooth \xC2\xB7 Ch 2: immediate \xC2\xB7 Ch 3..16: pass-through",
	          1, 1, 10);
	frame->open (nullptr);
	frame->setFocusView (focusTarget);

	auto* window = static_cast<OffscreenFrame*> (frame->getPlatformFrame ());
	window->renderAll ();
	const PixelBuffer zoom1 = window->getBuffer ();
	frame->setZoom (2.0);
	window->renderAll ();
	const PixelBuffer& zoom2 = window->getBuffer ();

	PixelBuffer sheet (zoom2.getWidth (), zoom1.getHeight () + zoom2.getHeight ());
	for (int32_t y = 0; y < sheet.getHeight (); ++y)
		for (int32_t x = 0; x < sheet.getWidth (); ++x)
			sheet.blend (x, y, kSheetColour, 1.f);
	blit (sheet, zoom1, 0, 0);
	blit (sheet, zoom2, 0, zoom1.getHeight ());
	const bool written = writePng (sheet, output);
	frame->close ();
	shutdownToolkit ();
	if (!written)
	{
		std::fprintf (stderr, "cannot write %s\n", output.c_str ());
		return 1;
	}
	std::printf ("wrote %s (%d x %d)\n", output.c_str (), sheet.getWidth (), sheet.getHeight ());
	return 0;
}
