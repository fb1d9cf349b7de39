#pragma once
// `pelorin compress FILE…`: photo files, one after another, through the engine.

#include "cli/CompressOptions.h"

#include <QDir>
#include <QString>

#include <qcoro/qcorotask.h>

namespace CompressFiles {

// Runs the whole command; answers the exit status.
QCoro::Task<int> run(CompressOptions options);

// A new file in `dir` named after `source` ("IMG_0001.HEIC" -> "IMG_0001.jpg", then
// "IMG_0001-1.jpg", …), created empty so no other writer can take it; empty on failure.
QString reserveOutputFile(const QDir &dir, const QString &source);

} // namespace CompressFiles
