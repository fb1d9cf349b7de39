#pragma once
// `pelorin compress --library DIR …`: library photos through the same compression model the
// window uses, then optionally saved back into the library and their originals removed.

#include "cli/CompressOptions.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace CompressLibrary {

struct Options
{
    CompressOptions compress;    // library folder, quality, resolution, --json; files = identifiers
    QString cloudDir;
    std::optional<QString> album;
    bool save = false;
    std::optional<bool> keepDate;   // --keep-date / --no-keep-date; else the user's setting
    bool removeOriginals = false;
    bool yes = false;            // answer the access and deletion questions with yes
    bool includeCopies = false;  // a whole library or album: compress the copies saved before too
};

struct Parse
{
    std::optional<Options> options;   // none on a usage error
    QString error;
};

// True when the arguments ask for a library (--library before any "--").
[[nodiscard]] bool isRequested(const QStringList &args);
[[nodiscard]] Parse parse(const QStringList &args);
[[nodiscard]] QString usage();

// The whole command on the application's event loop; answers the exit status.
int command(const QStringList &args);
QCoro::Task<int> run(Options options);

} // namespace CompressLibrary
