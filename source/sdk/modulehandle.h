// The library's own handle, recorded by the module entry and read by whatever
// needs the module's files (the editor's toolkit).
#pragma once

/** The instance handle on Windows, the dlopen handle on Linux; null until the
 *  module entry records it (and in programs that link the code directly). */
extern void* moduleHandle;
