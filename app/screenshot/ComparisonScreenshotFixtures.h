#pragma once
// Sample data of the comparison screens' screenshots.

#include "app/screenshot/ScreenshotScreens.h"

#include <QImage>

namespace Screenshot {
// A drawn landscape with photo-like grain (also the benchmarks' sample photo).
QImage landscape(QSize size);

QVariantMap comparisonFixture(const Context &context);
QVariantMap sliderFixture(const Context &context, double split);
QVariantMap viewerFixture(const Context &context, bool original);
QVariantMap resolutionsFixture(const Context &context);
}
