#pragma once
// A library photo's picture filling its frame (aspect fill), as the photo library delivers
// it: a quick image first, then the final one. Asked for each time the item is made, so a
// row scrolled back into view asks again; the picture held stays until a new one arrives.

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

    [[nodiscard]] PHPhotoAsset *photo() const { return m_photo; }
    void setPhoto(PHPhotoAsset *photo);

Q_SIGNALS:
    void photoChanged();

protected:
    void componentComplete() override;
    void imageLost() override { request(); }

private:
    void request();

    QPointer<PHPhotoAsset> m_photo;
};
