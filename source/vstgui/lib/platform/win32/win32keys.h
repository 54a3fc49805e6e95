// Windows virtual-key codes as the toolkit's keys.
#pragma once

#include "../../events.h"

#include <cstdint>

namespace VSTGUI {

/** Sets `event.virt` for a special key, or `event.character` for a printable one. */
void translateVirtualKey (uint32_t virtualKey, KeyboardEvent& event);

/** The modifier keys held now. */
Modifiers currentModifiers ();

} // namespace VSTGUI
