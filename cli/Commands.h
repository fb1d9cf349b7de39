#pragma once
// The commands of `pelorin`. Each gets its arguments after the command name and runs inside
// the application object the dispatcher made for it; it answers the process exit status.

#include <QStringList>

namespace Commands {
int compress(const QStringList &args);     // QCoreApplication; photo files
int compressLibrary(const QStringList &args);   // QCoreApplication; window program (view model)
int library(const QStringList &args);      // QCoreApplication
int screenshot(const QStringList &args);   // QGuiApplication, offscreen
}
