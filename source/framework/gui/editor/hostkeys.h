// Keys a host hands the view through IPlugView::onKeyDown and onKeyUp, as the
// toolkit's keyboard events: the same event the window system's own key press
// makes, so a control cannot tell a passed-on key from one its window got.
#pragma once

#include "pluginterfaces/base/ftypes.h"
#include "vstgui/lib/events.h"

namespace zek::gui {

/** The VST 3 virtual key codes the editor reads (pluginterfaces/base/keycodes.h, which the packaged SDK lacks). */
enum HostKeyCode : Steinberg::int16
{
	kHostKeyBack = 1,
	kHostKeyTab = 2,
	kHostKeyReturn = 4,
	kHostKeyEscape = 6,
	kHostKeySpace = 7,
	kHostKeyEnd = 9,
	kHostKeyHome = 10,
	kHostKeyLeft = 11,
	kHostKeyUp = 12,
	kHostKeyRight = 13,
	kHostKeyDown = 14,
	kHostKeyPageUp = 15,
	kHostKeyPageDown = 16,
	kHostKeyEnter = 19,
	kHostKeyDelete = 22
};

/** The VST 3 modifier bits (KeyModifier in the same header). */
enum HostKeyModifier : Steinberg::int16
{
	kHostShiftKey = 1 << 0,
	kHostAlternateKey = 1 << 1,
	kHostCommandKey = 1 << 2,
	kHostControlKey = 1 << 3
};

/** The toolkit's event for a key the host passes on: `keyCode`, when it is one of the codes above,
 *  names the key, else `key` (a UTF-16 unit) is its character. An event with neither is a key the
 *  editor has no use for (its `virt` is None and its `character` 0). */
VSTGUI::KeyboardEvent hostKeyEvent (bool down, Steinberg::char16 key, Steinberg::int16 keyCode,
                                    Steinberg::int16 modifiers) noexcept;

} // namespace zek::gui
