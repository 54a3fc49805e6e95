// Where the module's own files are: the resource folder beside the module file.
#pragma once

#include <string>

namespace zek::platform {

/** The resource folder of the module `moduleHandle` (the library's own handle)
 *  in UTF-8, ending with a separator; empty when the module's file name is unknown. */
std::string resourceDirectory (void* moduleHandle);

/** The resource folder for a module file: its folder + "../Resources/" when
 *  that holds a "Fonts" entry, else its folder + "Resources/" (the path is not
 *  normalised; Windows uses "\" for the parts it adds). */
std::string resourceDirectoryBeside (const std::string& moduleFile);

} // namespace zek::platform
