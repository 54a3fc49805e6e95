// Module-wide services of the vector toolkit: starting and stopping the
// toolkit, the UI font family and the fonts every view draws with, and the
// preparation of a new editor frame.
#pragma once

#include "vstgui/lib/cfont.h"
#include "vstgui/lib/platform/iplatformfactory.h"

#include <string>

namespace VSTGUI {
class CFrame;
}

namespace zek::gui {

/** Starts the toolkit for the module `moduleHandle` once: VSTGUI, the resource
 *  folder's fonts and the UI font family. Later calls do nothing until `shutdownToolkit`. */
void initialiseToolkit (void* moduleHandle);
/** Stops what `initialiseToolkit` started; does nothing when it is not started. */
void shutdownToolkit ();

class VectorViewBase
{
public:
	/** Loads the fonts below `resourceDirectory` (may be empty) and chooses the
	 *  UI font family, once per start of the toolkit. */
	static void ensureToolkitInitialised (const std::string& resourceDirectory);
};

/** Whether `factory` lists a family named exactly `family` (case-sensitive). */
bool hasFontFamily (const VSTGUI::IPlatformFactory& factory, const std::string& family);

/** "Roboto" when that family was found at start-up, otherwise "Segoe UI". */
std::string uiFontFamily ();
VSTGUI::SharedPointer<VSTGUI::CFontDesc> uiFont (double size);
VSTGUI::SharedPointer<VSTGUI::CFontDesc> uiBoldFont (double size);
VSTGUI::SharedPointer<VSTGUI::CFontDesc> monoFont (double size);

/** Dark background, no VSTGUI focus drawing (the views draw their own rings), no tooltips. */
void prepareFrame (VSTGUI::CFrame* frame);

} // namespace zek::gui
