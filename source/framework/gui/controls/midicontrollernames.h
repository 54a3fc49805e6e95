// Short names of the MIDI controller numbers, as the controller picker shows them.
#pragma once

#include <string>

namespace zek::gui {

/** The controller's short name, or "CC " and the number for one without a name. */
std::string midiControllerName (unsigned number);

} // namespace zek::gui
