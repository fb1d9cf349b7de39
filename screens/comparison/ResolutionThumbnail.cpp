/*
 * Requests a thumbnail of the photo and passes each delivered image to the base item's setImage().
 * A new photo, the end of component creation and a lost texture all lead to request(), which
 * cancels the previous request before it makes another.
 */
#include "screens/comparison/ResolutionThumbnail.h"

ResolutionThumbnail::ResolutionThumbnail(QQuickItem *parent)
    : PhotoImageItem(parent)
{
    setFillMode(Fill);
}

ResolutionThumbnail::~ResolutionThumbnail()
{
    cancelRequest();
}

void ResolutionThumbnail::setPhoto(PHPhotoAsset *photo)
{
    if (photo == m_photo)
        return;
    cancelRequest();
    m_photo = photo;
    Q_EMIT photoChanged();
    // Before completion the request is left to componentComplete(), so a photo set during creation
    // is asked for once.
    if (isComponentComplete())
        request();
}

void ResolutionThumbnail::componentComplete()
{
    PhotoImageItem::componentComplete();
    request();
}

void ResolutionThumbnail::request()
{
    cancelRequest();
    if (!m_photo)
        return;
    QPointer<ResolutionThumbnail> self(this);
    const QPointer<PHPhotoAsset> asked(m_photo);
    m_requestedFrom = m_photo;
    m_request = m_photo->thumbnail(targetSize, [self, asked](const QImage &image) {
        // A delivery for a photo this item no longer shows, or after it is gone, is dropped.
        if (!self || self->m_photo != asked)
            return;
        self->setImage(image);
    });
}

void ResolutionThumbnail::cancelRequest()
{
    // m_requestedFrom turns null when its photo is deleted, so there is then nothing to cancel; 0
    // means no request.
    if (m_requestedFrom && m_request != 0)
        m_requestedFrom->cancelThumbnail(m_request);
    m_requestedFrom.clear();
    m_request = 0;
}

#include "moc_ResolutionThumbnail.cpp"
