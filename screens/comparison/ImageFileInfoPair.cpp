/*
 * Reads the infos of two files with one coroutine and publishes the result through signals. load()
 * hands copies of both URLs to readBoth(), whose result arrives in a callback that fills the
 * members and then emits. Both URLs have to be set before load(): a later change still signals but
 * starts no read.
 */
#include "screens/comparison/ImageFileInfoPair.h"

#include <qcoro/qcorotask.h>

namespace {

struct Infos {
    std::optional<ImageFileInfo> original;
    std::optional<ImageFileInfo> compressed;
};

QCoro::Task<Infos> readBoth(QUrl original, QUrl output)
{
    // Both reads are started before either is awaited, so they run side by side.
    QCoro::Task<std::optional<ImageFileInfo>> originalRead = ImageFileInfo::load(original);
    QCoro::Task<std::optional<ImageFileInfo>> outputRead = ImageFileInfo::load(output);
    Infos infos;
    infos.original = co_await std::move(originalRead);
    infos.compressed = co_await std::move(outputRead);
    co_return infos;
}

} // namespace

ImageFileInfoPair::ImageFileInfoPair(QObject *parent)
    : QObject(parent)
{
}

void ImageFileInfoPair::setOriginalUrl(const QUrl &url)
{
    if (url == m_originalUrl)
        return;
    m_originalUrl = url;
    Q_EMIT originalUrlChanged();
}

void ImageFileInfoPair::setOutputUrl(const QUrl &url)
{
    if (url == m_outputUrl)
        return;
    m_outputUrl = url;
    Q_EMIT outputUrlChanged();
}

QVariant ImageFileInfoPair::original() const
{
    return m_original ? QVariant::fromValue(*m_original) : QVariant();
}

QVariant ImageFileInfoPair::compressed() const
{
    return m_compressed ? QVariant::fromValue(*m_compressed) : QVariant();
}

void ImageFileInfoPair::load()
{
    if (m_started)
        return;
    // Never cleared again, so one object reads one pair of URLs.
    m_started = true;
    QCoro::connect(readBoth(m_originalUrl, m_outputUrl), this, [this](const Infos &infos) {
        // Both members are set before the first signal, so a handler of originalChanged already
        // sees compressed() filled. finished turns true last, even when neither file gave an info.
        m_original = infos.original;
        m_compressed = infos.compressed;
        if (m_original)
            Q_EMIT originalChanged();
        if (m_compressed)
            Q_EMIT compressedChanged();
        m_finished = true;
        Q_EMIT finishedChanged();
    });
}

#include "moc_ImageFileInfoPair.cpp"
