/*
 * Builds the temporary folder's path and the output files' names and URLs, without creating
 * anything on disk.
 */
#include "core/compression/OutputLocation.h"

#include <QStandardPaths>

namespace OutputLocation {

QString temporaryDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tmp");
}

QString fileName(int position)
{
    // Position 0 gives "compressed0.jpg".
    return QStringLiteral("compressed%1.jpg").arg(position);
}

QUrl fileUrl(const QDir &runFolder, int position)
{
    return QUrl::fromLocalFile(runFolder.filePath(fileName(position)));
}

} // namespace OutputLocation
