// Class IDs of the two halves of the plug-in. They share their first 15 bytes,
// so a host can see they belong together; the processor names the controller's.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace qen::lumbra {

inline const Steinberg::FUID kProcessorUID (0x9C3E51A7, 0x4B0D4E28, 0xA61F7D35, 0xE2C84B01);
inline const Steinberg::FUID kControllerUID (0x9C3E51A7, 0x4B0D4E28, 0xA61F7D35, 0xE2C84B02);

} // namespace qen::lumbra
