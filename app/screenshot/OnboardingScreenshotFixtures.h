#pragma once
// The onboarding pages and their illustrations for `pelorin screenshot`: each page of the
// flow in a fixed state, and each illustration alone, at the clock time of --time.

#include "app/screenshot/ScreenshotScreens.h"

namespace OnboardingScreenshots {

QVariantMap welcome(const Screenshot::Context &context);
QVariantMap highlights(const Screenshot::Context &context);
QVariantMap batch(const Screenshot::Context &context);
QVariantMap anySize(const Screenshot::Context &context);
QVariantMap control(const Screenshot::Context &context);
QVariantMap access(const Screenshot::Context &context);
QVariantMap demoLoading(const Screenshot::Context &context);
QVariantMap demo(const Screenshot::Context &context);

QVariantMap shrinkingPhoto(const Screenshot::Context &context);
QVariantMap spaceSaved(const Screenshot::Context &context);
QVariantMap batchShowcase(const Screenshot::Context &context);
QVariantMap largePhoto(const Screenshot::Context &context);
QVariantMap controlShowcase(const Screenshot::Context &context);
QVariantMap pickAndSave(const Screenshot::Context &context);

} // namespace OnboardingScreenshots
