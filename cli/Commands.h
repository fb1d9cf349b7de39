#pragma once
// The commands of `pelorin`. Each gets its arguments after the command name and runs inside
// the QCoreApplication the dispatcher made for it; it answers the process exit status.

#include <QStringList>

namespace Commands {
int compress(const QStringList &args);   // photo files, or library photos with --library
int library(const QStringList &args);
}
