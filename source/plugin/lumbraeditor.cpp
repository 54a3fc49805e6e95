#include "lumbraeditor.h"

#include "lumbraparams.h"

#include "source/framework/gui/controls/vectorccpicker.h"
#include "source/framework/gui/controls/vectorhslider.h"
#include "source/framework/gui/controls/vectorknob.h"
#include "source/framework/gui/controls/vectorlabel.h"

#include <cstdlib>

namespace qen::lumbra {

using namespace zek::gui;
using VSTGUI::CRect;

namespace {

const zek::ParamDescriptor& descriptorOf (ParamId id)
{
	for (const auto& descriptor : kParamDescriptors)
		if (descriptor.id == id)
			return descriptor;
	// The table holds every ParamId; reaching here is a broken build.
	std::abort ();
}

/** Creates a parameter control, adds it to the frame and to the controls the view refreshes. */
template <class Control>
Control* addControl (LayoutContext<LumbraController>& context, const CRect& size)
{
	auto* control = new Control (size, context.listener, -1);
	context.frame->addView (control);
	context.controls->push_back (control);
	return control;
}

} // namespace

LumbraEditor::LumbraEditor (LumbraController* controller) : PluginView (controller, kWidth, kHeight) {}

LumbraEditor::~LumbraEditor () = default;

void LumbraEditor::buildLayout (LayoutContext<LumbraController>& context)
{
	VectorLabel* title = context.addLabel (CRect (12, 0, 390, 30));
	title->setText ("Lumbra");
	title->setBold (true);
	title->setFontSize (15);

	auto* picker = addControl<VectorCCPicker> (context, CRect (16, 38, 100, 172));
	picker->setShowTitle (true);

	const zek::ParamDescriptor& interval = descriptorOf (kIntervalId);
	auto* slider = addControl<VectorHSlider> (context, CRect (116, 38, 304, 154));
	slider->setTitle ("Interval");
	slider->setShowTitle (true);
	slider->setShowValue (true);
	slider->setDisplayRange (interval.minValue, interval.maxValue);
	slider->setUnits ("ms");

	const zek::ParamDescriptor& step = descriptorOf (kStepId);
	auto* knob = addControl<VectorKnob> (context, CRect (320, 38, 404, 154));
	knob->setTitle ("Step");
	knob->setShowTitle (true);
	knob->setShowValue (true);
	knob->setDisplayRange (step.minValue, step.maxValue);

	VectorLabel* subtitle = context.addLabel (CRect (16, 180, 404, 194));
	subtitle->setText ("Ch 1: smooth \xC2\xB7 Ch 2: immediate \xC2\xB7 Ch 3..16: pass-through");
	subtitle->setTone (1);
	subtitle->setAlignment (1);
	subtitle->setFontSize (10);

	context.bind (picker, descriptorOf (kTargetCcId));
	context.bind (slider, interval);
	context.bind (knob, step);
}

Steinberg::IPlugView* LumbraController::createEditor ()
{
	return zek::gui::createPluginView<LumbraEditor> (this);
}

} // namespace qen::lumbra
