#pragma once
// The photo picker's screenshots, each over a sample library written at run time.

#include "app/screenshot/ScreenshotScreens.h"

namespace PickerScreenshotFixtures {
QVariantMap grid(const Screenshot::Context &context);       // sizes shown, three photos selected
QVariantMap albums(const Screenshot::Context &context);     // the album menu open
QVariantMap denied(const Screenshot::Context &context);     // access refused
QVariantMap empty(const Screenshot::Context &context);      // a library without photos
QVariantMap download(const Screenshot::Context &context);   // a cloud photo downloading
}
