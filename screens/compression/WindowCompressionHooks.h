#pragma once
// How a compression model made by the window reports to the rest of the application: its runs
// count towards the review prompt, and its saves follow the keep-date setting.

#include "core/compression/CompressionModel.h"

[[nodiscard]] CompressionModelHooks windowCompressionHooks();
