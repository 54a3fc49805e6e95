#include "testeditor.h"

#include "source/framework/gui/controls/vectorccpicker.h"
#include "source/framework/gui/controls/vectorhslider.h"
#include "source/framework/gui/controls/vectorknob.h"
#include "source/framework/gui/controls/vectorlabel.h"

namespace editortest {

using namespace zek;
using namespace VSTGUI;

const ParamDescriptor kTestDescriptors[4] = {
    {kLevelId, u"Level", 5, u"", 0, ParamKind::Continuous, 0, 1, 0, 0.5, ParamDelivery::SampleAccurate, 0},
    {kAmountId, u"Amount", 6, u"%", 1, ParamKind::Stepped, 0, 100, 1, 50, ParamDelivery::SampleAccurate, 0},
    {kSourceId, u"Source", 6, u"", 0, ParamKind::CcNumber, 0, 127, 1, 74, ParamDelivery::SampleAccurate, 0},
    {kModeId, u"Mode", 4, u"", 0, ParamKind::Stepped, 0, 4, 1, 0, ParamDelivery::SampleAccurate, 0},
};

Steinberg::tresult TestController::registerParameters ()
{
	return registerDescriptors (kTestDescriptors, 4);
}

Steinberg::IPlugView* TestController::createEditor ()
{
	return gui::createPluginView<TestEditor> (this);
}

Steinberg::tresult TestController::beginEdit (Steinberg::Vst::ParamID id)
{
	editCalls.push_back ("begin " + std::to_string (id));
	return ControllerBaseT::beginEdit (id);
}

Steinberg::tresult PLUGIN_API TestController::setParamNormalized (Steinberg::Vst::ParamID id,
                                                                  Steinberg::Vst::ParamValue value)
{
	editCalls.push_back ("set " + std::to_string (id));
	return ControllerBaseT::setParamNormalized (id, value);
}

Steinberg::tresult TestController::performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value)
{
	editCalls.push_back ("perform " + std::to_string (id));
	return ControllerBaseT::performEdit (id, value);
}

Steinberg::tresult TestController::endEdit (Steinberg::Vst::ParamID id)
{
	editCalls.push_back ("end " + std::to_string (id));
	return ControllerBaseT::endEdit (id);
}

namespace {

/** A control of VSTGUI's own kind, not one of the toolkit's. */
class PlainControl : public CControl
{
public:
	using CControl::CControl;
	CBaseObject* newCopy () const override { return nullptr; }
	void draw (CDrawContext*) override { setDirty (false); }
};

template <class Control>
Control* addControl (gui::LayoutContext<TestController>& context, const CRect& size)
{
	auto* control = new Control (size, context.listener, -1);
	context.frame->addView (control);
	context.controls->push_back (control);
	return control;
}

} // namespace

void TestEditor::buildLayout (gui::LayoutContext<TestController>& context)
{
	context.addLabel (kLabelRect)->setText ("Test");
	auto* picker = addControl<gui::VectorCCPicker> (context, kPickerRect);
	auto* slider = addControl<gui::VectorHSlider> (context, kSliderRect);
	auto* knob = addControl<gui::VectorKnob> (context, kKnobRect);
	auto* plain = addControl<PlainControl> (context, kPlainRect);
	context.bind (picker, kTestDescriptors[2]);
	context.bind (slider, kTestDescriptors[1]);
	context.bind (knob, kTestDescriptors[0]);
	context.bind (plain, kTestDescriptors[3]);
}

} // namespace editortest
