#pragma once
// `pelorin compress FILE…`: photo files, one after another, through the engine.

#include "cli/CompressOptions.h"

#include <QDir>
#include <QString>

#include <qcoro/qcorotask.h>

namespace CompressFiles {

// Runs the whole command; answers the exit status.
QCoro::Task<int> run(CompressOptions options);

// Moves the finished file `from` into `dir` under a new name taken from `source`
// ("IMG_0001.HEIC" -> "IMG_0001.jpg", then "IMG_0001-1.jpg", …), never replacing anything there;
// answers the new path, or empty when the folder took no new file (`from` then stays, and
// `error` says why). The copy gets the permissions of `source` at most.
QString placeOutputFile(const QString &from, const QDir &dir, const QString &source, QString *error = nullptr);

} // namespace CompressFiles
