#pragma once
// Where compressed files live: a run folder per compression run, one file per photo position.

#include <QDir>
#include <QString>
#include <QUrl>
#include <optional>

namespace OutputLocation {

// <temporary directory>/tempPhotosOutput/<new upper-case UUID>, created; none if that failed.
std::optional<QDir> makeRunFolder();
// "compressed" + zero-based position + ".jpg".
QString fileName(int position);
QUrl fileUrl(const QDir &runFolder, int position);

} // namespace OutputLocation
