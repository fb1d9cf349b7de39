#pragma once
#include <optional>

namespace CommandLine {
// Runs a command-line command when argv names one; no value means "start the window".
std::optional<int> run(int argc, char **argv);
}
