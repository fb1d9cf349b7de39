#include "screens/comparison/ImageFileInfo.h"

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/GuiThread.h"

#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

std::optional<ImageFileInfo> ImageFileInfo::loadNow(const QString &path)
{
    const QFileInfo file(path);
    const qint64 bytes = file.isFile() ? file.size() : 0;
    // Header only: the size comes out already turned by the orientation tag.
    const std::optional<imaging::ImageHeader> header = imaging::readHeader(path);
    if (!header || header->size.isEmpty())
        return std::nullopt;
    return ImageFileInfo{bytes, QSizeF(header->size)};
}

QCoro::Task<std::optional<ImageFileInfo>> ImageFileInfo::load(QUrl url)
{
    if (!url.isLocalFile())
        co_return std::nullopt;
    const QString path = url.toLocalFile();
    QFuture<std::optional<ImageFileInfo>> work =
        QtConcurrent::run(imaging::workThreads(), [path] { return loadNow(path); });
    const std::optional<ImageFileInfo> info = co_await work;
    // Never inside the call that asked, even when the pool was quicker than this thread.
    auto later = laterOnGuiThread();
    co_await later;
    co_return info;
}

#include "moc_ImageFileInfo.cpp"
