#pragma once
// Sample data of the comparison screens' screenshots.

#include "cli/ScreenshotScreens.h"

namespace Screenshot {
QVariantMap comparisonFixture(const Context &context);
QVariantMap sliderFixture(const Context &context, double split);
QVariantMap viewerFixture(const Context &context, bool original);
QVariantMap resolutionsFixture(const Context &context);
}
