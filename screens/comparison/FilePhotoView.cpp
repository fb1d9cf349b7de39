/*
 * Property changes, the end of component creation and a lost image all lead to requestChanged(),
 * which compares the wanted request with the loaded one through stepFor() and starts a decode if
 * needed. Each pass takes a new generation number, and a finished decode is used only if its
 * number is still current.
 */
#include "screens/comparison/FilePhotoView.h"

#include "screens/comparison/DownsampledImage.h"

#include <atomic>
#include <qcoro/qcorotask.h>

namespace {
std::atomic<int> startedDecodes{0};
}

FilePhotoView::Step FilePhotoView::stepFor(const std::optional<Request> &loaded, const Request &wanted)
{
    if (!loaded || loaded->url != wanted.url)
        return Step::Replace;
    // A picture loaded at 1600 also serves a request for 800, while one loaded at 800 is decoded
    // again for 1600.
    if (loaded->maxPixelSize >= wanted.maxPixelSize)
        return Step::Keep;
    return Step::Sharpen;
}

FilePhotoView::FilePhotoView(QQuickItem *parent)
    : PhotoImageItem(parent)
{
}

int FilePhotoView::decodesStarted()
{
    return startedDecodes.load();
}

void FilePhotoView::setUrl(const QUrl &url)
{
    if (url == m_wanted.url)
        return;
    m_wanted.url = url;
    Q_EMIT urlChanged();
    requestChanged();
}

void FilePhotoView::setMaxPixelSize(int size)
{
    if (size == m_wanted.maxPixelSize)
        return;
    m_wanted.maxPixelSize = size;
    Q_EMIT maxPixelSizeChanged();
    requestChanged();
}

void FilePhotoView::componentComplete()
{
    PhotoImageItem::componentComplete();
    requestChanged();
}

void FilePhotoView::imageLost()
{
    // With nothing recorded as loaded, stepFor() answers Replace; otherwise the same request would
    // be kept and never decoded again.
    m_loaded.reset();
    requestChanged();
}

void FilePhotoView::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void FilePhotoView::requestChanged()
{
    // Both properties of a declaration arrive one by one; decide once they are all set.
    if (!isComponentComplete())
        return;
    // Whatever is still decoding was asked for by an older request.
    const quint64 generation = ++m_generation;
    const Request wanted = m_wanted;
    const Step step = stepFor(m_loaded, wanted);
    if (step == Step::Keep) {
        // A larger decode may still be running, say 1600 asked for and then 800 again. Its result
        // will be dropped as outdated and cannot clear the flag, so it is cleared here.
        setLoading(false);
        return;
    }
    if (step == Step::Replace)
        setImage(QImage());
    if (wanted.url.isEmpty() || wanted.maxPixelSize <= 0) {
        setLoading(false);
        return;
    }
    setLoading(true);
    ++startedDecodes;
    QCoro::connect(downsampledImage(wanted.url, wanted.maxPixelSize), this,
                   [this, generation, wanted](const QImage &image) {
                       if (generation != m_generation)
                           return;
                       setImage(image);
                       // Recorded for a null image too, so a file that failed is not retried at
                       // the same or a smaller cap.
                       m_loaded = wanted;
                       setLoading(false);
                       Q_EMIT loadedChanged();
                   });
}

#include "moc_FilePhotoView.cpp"
