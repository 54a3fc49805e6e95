// The product's editor: title, the three parameter controls and the subtitle,
// laid out in a 420 x 194 frame; the plug-in view does the rest.
#pragma once

#include "lumbracontroller.h"

#include "source/framework/gui/editor/pluginview.h"

namespace qen::lumbra {

class LumbraEditor : public zek::gui::PluginView<LumbraController>
{
public:
	static constexpr Steinberg::int32 kWidth = 420;
	static constexpr Steinberg::int32 kHeight = 194;

	explicit LumbraEditor (LumbraController* controller);
	~LumbraEditor () override;

protected:
	void buildLayout (zek::gui::LayoutContext<LumbraController>& context) override;
};

} // namespace qen::lumbra
