#pragma once
// How a compression model made by the window reports to the rest of the application: its saves
// follow the keep-date setting, and its finished runs go to what the application sets at launch
// (the review prompt's count).

#include "core/compression/CompressionModel.h"

#include <functional>

void setWindowRunFinished(std::function<void()> hook);
[[nodiscard]] CompressionModelHooks windowCompressionHooks();
