#pragma once
// `pelorin screenshot`: one screen rendered offscreen with sample data into a PNG file.

#include <QStringList>

namespace ScreenshotCommand {
// Runs inside the QGuiApplication the window program made for it; answers the exit status.
int run(const QStringList &args);
}
