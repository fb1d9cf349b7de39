#pragma once
// Where compressed files live: a run folder per compression run (RunFolder), one file per photo
// position.

#include <QDir>
#include <QString>
#include <QUrl>

namespace OutputLocation {

// The application's private temporary folder: the cache folder + "/tmp". The system's /tmp is
// shared with every user of the machine, so nothing of ours goes there.
QString temporaryDirectory();
// "compressed" + zero-based position + ".jpg".
QString fileName(int position);
QUrl fileUrl(const QDir &runFolder, int position);

} // namespace OutputLocation
