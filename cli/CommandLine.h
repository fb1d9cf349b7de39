#pragma once
#include <optional>

// `pelorin` runs its commands itself (they need only the engine) and hands the window and
// `screenshot` to the window program, which it starts in its place.
namespace CommandLine {
// Help, version, the commands and unknown commands. No value: the window program must take
// over (no command, `screenshot`, or one of the window's own options).
std::optional<int> run(int argc, char **argv);

// Replaces this process with the window program; returns only when that fails.
int startWindowProgram(char **argv);
}
