#pragma once
#include <optional>

// `pelorin` is two programs: a light one that runs the commands needing no window (it loads
// no Qt Quick, so a `pelorin compress` process starts in a fraction of the time), and the
// window program, which it starts for the window, `screenshot` and `compress --library` (the
// last drives the window's own compression model).
namespace CommandLine {
// Help, version, the light commands and unknown commands. No value: the window program must
// take over (no command, a window command, or one of Qt's own window options).
std::optional<int> runLight(int argc, char **argv);

// Everything, for the window program: no value means "start the window".
std::optional<int> run(int argc, char **argv);

// Replaces this process with the window program; returns only when that fails.
int startWindowProgram(char **argv);
}
