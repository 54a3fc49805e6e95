// A controller of the framework's own with a small editor: a continuous knob,
// a stepped slider, a controller picker that selects a catch slot's controller,
// a plain control and a label. Its views sit where the product's do, so the
// sizes read the same.
#pragma once

#include "source/framework/controller/controllerbaset.h"
#include "source/framework/gui/editor/pluginview.h"

#include <string>
#include <vector>

namespace editortest {

inline constexpr Steinberg::Vst::ParamID kLevelId = 1;  ///< Continuous
inline constexpr Steinberg::Vst::ParamID kAmountId = 2; ///< Stepped, 100 steps
inline constexpr Steinberg::Vst::ParamID kSourceId = 3; ///< CcNumber: the controller of catch slot 0
inline constexpr Steinberg::Vst::ParamID kModeId = 4;   ///< Stepped, 4 steps, on a plain control

extern const zek::ParamDescriptor kTestDescriptors[4];

class TestController : public zek::ControllerBaseT<TestController>
{
public:
	Steinberg::tresult registerParameters () override;
	bool midiThruEnabled () const override { return false; }
	Steinberg::IPlugView* createEditor ();

	/** The edit calls it got, in order: "begin 1", "set 1", "perform 1", "end 1". */
	std::vector<std::string> editCalls;

	Steinberg::tresult beginEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API setParamNormalized (Steinberg::Vst::ParamID id,
	                                                  Steinberg::Vst::ParamValue value) override;
	Steinberg::tresult performEdit (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
	Steinberg::tresult endEdit (Steinberg::Vst::ParamID id) override;
};

class TestEditor : public zek::gui::PluginView<TestController>
{
public:
	static inline const VSTGUI::CRect kKnobRect {320, 38, 404, 154};
	static inline const VSTGUI::CRect kSliderRect {116, 38, 304, 154};
	static inline const VSTGUI::CRect kPickerRect {16, 38, 100, 172};
	static inline const VSTGUI::CRect kPlainRect {16, 176, 40, 190};
	static inline const VSTGUI::CRect kLabelRect {12, 0, 390, 30};

	explicit TestEditor (TestController* controller) : PluginView (controller, 420, 194) {}

	int didAttachCalls = 0;

protected:
	void buildLayout (zek::gui::LayoutContext<TestController>& context) override;
	void didAttach () override { ++didAttachCalls; }
};

} // namespace editortest
