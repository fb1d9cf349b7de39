#pragma once
// Finding and opening the HEIF module on first use.

#include "platform/imaging/ImageLimits.h"
#include "platform/imaging/codec/heif/HeifModule.h"

#include <string>

namespace imaging::heif {

// The engine's pixel limits, as the module takes them.
inline constexpr PelorinHeifLimits decodeLimits{kMaxSide, kMaxPixels};

// The module's table, opened on the first call: beside the running program (a build folder),
// else in the folder the program installs it to. Null when the module is missing, or cannot be
// loaded because libheif (or a library it needs) is missing or incomplete.
const PelorinHeifModule *module();

// Where the module is, for programs that do not live beside it (the tests and benchmarks of a
// build folder). Takes effect only before the first call of module().
void setModulePath(std::string path);

} // namespace imaging::heif
