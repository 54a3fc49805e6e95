// A product parameter as the host sees it: normalized values as always, but plain
// values and their text in the descriptor's own terms ("10" ms rather than 0.1),
// so a host can show and accept what the user means, with or without its units.
#pragma once

#include "source/framework/protocol/paramdescriptor.h"

#include "public.sdk/source/vst/vstparameters.h"

namespace zek {

class DescriptorParameter : public Steinberg::Vst::Parameter
{
public:
	DescriptorParameter (const Steinberg::Vst::ParameterInfo& info, const ParamDescriptor& descriptor);

	void toString (Steinberg::Vst::ParamValue normalized, Steinberg::Vst::String128 string) const SMTG_OVERRIDE;
	bool fromString (const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& normalized) const SMTG_OVERRIDE;
	Steinberg::Vst::ParamValue toPlain (Steinberg::Vst::ParamValue normalized) const SMTG_OVERRIDE;
	Steinberg::Vst::ParamValue toNormalized (Steinberg::Vst::ParamValue plain) const SMTG_OVERRIDE;

private:
	ParamDescriptor descriptor; // its text pointers are not used after construction
};

} // namespace zek
