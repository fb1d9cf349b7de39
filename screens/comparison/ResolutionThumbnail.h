#pragma once
// A library photo's picture filling its frame (aspect fill), as the photo library delivers
// it: a quick image first, then the final one. Asked for each time the item is made, so a
// row scrolled back into view asks again; the picture held stays until a new one arrives. A
// request still outstanding is cancelled when the item shows another photo or goes away.

#include "core/assets/PHPhotoAsset.h"
#include "screens/comparison/PhotoImageItem.h"

#include <QPointer>

class ResolutionThumbnail : public PhotoImageItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PHPhotoAsset *photo READ photo WRITE setPhoto NOTIFY photoChanged)

public:
    // The 75 × 74 point frame at three pixels per point.
    static constexpr QSize targetSize{225, 222};

    explicit ResolutionThumbnail(QQuickItem *parent = nullptr);
    ~ResolutionThumbnail() override;

    [[nodiscard]] PHPhotoAsset *photo() const { return m_photo; }
    void setPhoto(PHPhotoAsset *photo);

Q_SIGNALS:
    void photoChanged();

protected:
    void componentComplete() override;
    void imageLost() override { request(); }

private:
    void request();
    void cancelRequest();

    QPointer<PHPhotoAsset> m_photo;
    // The request outstanding and the photo it was made to.
    QPointer<PHPhotoAsset> m_requestedFrom;
    PhotoAsset::ThumbnailRequest m_request = 0;
};
