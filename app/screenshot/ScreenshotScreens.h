#pragma once
// The screens `pelorin screenshot` can render. Adding a screen is one entry in the table in
// ScreenshotScreens.cpp: its name, its QML file, whether it sits in AppNavigation, and a
// fixture that prepares sample data and answers the screen's initial properties.

#include <QObject>
#include <QVariantMap>
#include <span>

namespace Screenshot {

struct Context {
    QObject *owner;   // lives as long as the rendering; objects the fixture makes belong to it
    double time;      // --time: seconds on the clock of a screen driven by time, 0 by default
};

using Fixture = QVariantMap (*)(const Context &context);

struct Screen {
    const char *name;
    const char *qmlUrl;
    bool inNavigation;
    Fixture fixture;   // may be null
};

std::span<const Screen> screens();
const Screen *find(const QString &name);

} // namespace Screenshot
