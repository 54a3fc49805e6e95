// X keysyms as the toolkit's keys.
#pragma once

#include "../../events.h"

#include <cstdint>

namespace VSTGUI {

/** Sets `event.virt` for a special key, or `event.character` for a printable one. */
void translateKeysym (uint32_t keysym, KeyboardEvent& event);

/** The modifier keys of an X event's state field. */
Modifiers modifiersOfX11State (uint16_t state);

} // namespace VSTGUI
