// Everything a host can observe of an edit controller, written out as text: the
// parameter list with every ParameterInfo byte, texts both ways, conversions,
// values through a fixed sequence of calls, the MIDI mapping, restart requests,
// messages to the peer and both states. Two controllers that give the same record
// look the same to any host; a golden record keeps that true across changes of
// how the controller stores its parameters.
#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <string>

namespace testsupport {

/** Runs the fixed sequence on a new, uninitialised controller and records what it answers. */
std::string observeController (Steinberg::Vst::IEditController& controller, Steinberg::FUnknown* hostContext);

/** Compares a record with a golden file. Empty when they agree; otherwise where they part, and the
    record is written to `actualPath` for a diff. With LUMBRA_UPDATE_GOLDEN=1 in the environment the
    golden file is written instead. */
std::string compareWithGolden (const std::string& record, const std::string& goldenPath, const std::string& actualPath);

} // namespace testsupport
