#pragma once
// Sample data for the screenshots of the compression screen, the results and the confetti.

#include "app/screenshot/ScreenshotScreens.h"

namespace CompressionScreenshots {

QVariantMap compressionLoading(const Screenshot::Context &context);
QVariantMap compressionOneSize(const Screenshot::Context &context);
QVariantMap compressionSizes(const Screenshot::Context &context);
QVariantMap compressionBubble(const Screenshot::Context &context);
QVariantMap resultsCompressing(const Screenshot::Context &context);
QVariantMap resultsSettled(const Screenshot::Context &context);
QVariantMap resultsNothingSmaller(const Screenshot::Context &context);
QVariantMap resultsSaving(const Screenshot::Context &context);
QVariantMap confetti(const Screenshot::Context &context);

} // namespace CompressionScreenshots
