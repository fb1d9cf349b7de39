#pragma once
// Files that ship with the programs (the window program, the HEIF module) are found by
// absolute path, never through a search path: beside the running program in a build folder,
// in Pelorin's libexec folder when installed.

#include <string>

namespace imaging {

// `name` beside the running program when it is there, else in the libexec folder; empty when
// the program's own path cannot be read.
std::string installedFile(const std::string &name);

} // namespace imaging
