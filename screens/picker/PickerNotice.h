#pragma once
// The message the picker shows as an alert: a photo to download, or how a download ended.

#include "core/assets/PHPhotoAsset.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The kinds of notice, for QML: PickerNoticeKind.Download and so on.
namespace PickerNoticeKind {
Q_NAMESPACE
QML_ELEMENT
enum class Kind { None, Download, Downloaded, Failed };
Q_ENUM_NS(Kind)
}

struct PickerNotice
{
    Q_GADGET
    QML_VALUE_TYPE(pickerNotice)
    Q_PROPERTY(PickerNoticeKind::Kind kind MEMBER kind CONSTANT)
    // The alert's identity: the photo's identifier for a download offer, else the kind's name.
    Q_PROPERTY(QString id READ id CONSTANT)
    // The photo to download (download offers only).
    Q_PROPERTY(PHPhotoAsset *photo READ photoPointer CONSTANT)

public:
    using Kind = PickerNoticeKind::Kind;

    Kind kind = Kind::None;
    PHPhotoAssetPtr photo;

    [[nodiscard]] QString id() const;
    [[nodiscard]] PHPhotoAsset *photoPointer() const { return photo.get(); }

    friend bool operator==(const PickerNotice &a, const PickerNotice &b)
    {
        return a.kind == b.kind && a.photo == b.photo;
    }
};
