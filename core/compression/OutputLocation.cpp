#include "OutputLocation.h"

#include <QUuid>

namespace OutputLocation {

std::optional<QDir> makeRunFolder()
{
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    QDir run(QDir::tempPath() + QStringLiteral("/tempPhotosOutput/") + name);
    if (!QDir().mkpath(run.path()))
        return std::nullopt;
    return run;
}

QString fileName(int position)
{
    return QStringLiteral("compressed%1.jpg").arg(position);
}

QUrl fileUrl(const QDir &runFolder, int position)
{
    return QUrl::fromLocalFile(runFolder.filePath(fileName(position)));
}

} // namespace OutputLocation
