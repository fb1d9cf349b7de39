#pragma once
// The window program's own options: which folders the photo library uses. Qt's window options
// (-platform, -style, …) are taken out by the application object before these are read.

#include "platform/photolibrary/LibraryConfiguration.h"

#include <QStringList>
#include <variant>

namespace WindowOptions {

// "--library DIR" and "--cloud DIR" (or "--library=DIR"); the library folder defaults to the
// saved choice, else the Pictures folder. Answers the configuration or what is wrong.
std::variant<LibraryConfiguration, QString> parse(const QStringList &arguments);

} // namespace WindowOptions
