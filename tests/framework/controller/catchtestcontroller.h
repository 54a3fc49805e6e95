// A controller that uses catch slots, which the product never does: a CcNumber
// parameter selects the controller of slot 2, and fixed slots can be added.
#pragma once

#include "source/framework/controller/controllerbase.h"

#include <utility>
#include <vector>

namespace controllertest {

inline constexpr Steinberg::Vst::ParamID kSlotSelectorId = 300;
inline constexpr Steinberg::Vst::ParamID kPlainParamId = 301;

class CatchTestController : public zek::ControllerBase
{
public:
	struct FixedSlot
	{
		std::size_t slot;
		std::uint16_t controller;
	};

	/** `thru` adds the thru parameters too; `fixed` slots are added after the descriptors. */
	explicit CatchTestController (bool thru = false, std::vector<FixedSlot> fixed = {},
	                              std::vector<zek::ParamDescriptor> table = defaultTable ())
	: thru (thru), fixed (std::move (fixed)), table (std::move (table))
	{
	}

	static std::vector<zek::ParamDescriptor> defaultTable ()
	{
		return {{kSlotSelectorId, u"Catch CC", 8, u"", 0, zek::ParamKind::CcNumber, 0, 127, 1, 74,
		         zek::ParamDelivery::SampleAccurate, 2},
		        {kPlainParamId, u"Amount", 6, u"%", 1, zek::ParamKind::Stepped, 0, 100, 1, 50,
		         zek::ParamDelivery::SampleAccurate, 0}};
	}

	bool midiThruEnabled () const override { return thru; }

	Steinberg::tresult registerParameters () override
	{
		const Steinberg::tresult result = registerDescriptors (table.data (), table.size ());
		if (result != Steinberg::kResultOk)
			return result;
		for (const FixedSlot& slot : fixed)
			if (const Steinberg::tresult added = addCatchSlot (slot.slot, slot.controller);
			    added != Steinberg::kResultOk)
				return added;
		return Steinberg::kResultOk;
	}

	using ControllerBase::sendCcMap;

private:
	bool thru;
	std::vector<FixedSlot> fixed;
	std::vector<zek::ParamDescriptor> table;
};

} // namespace controllertest
