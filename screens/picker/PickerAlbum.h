#pragma once
// One album offered in the picker's album menu: a library collection, identified by the
// collection's identifier.

#include "platform/photolibrary/LibraryAlbum.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

struct PickerAlbum
{
    Q_GADGET
    QML_VALUE_TYPE(pickerAlbum)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    // The LibraryAlbum, for the album's cover.
    Q_PROPERTY(QVariant collection READ collectionValue CONSTANT)

public:
    LibraryAlbum collection;

    [[nodiscard]] QString id() const { return collection.localIdentifier(); }
    // The collection's title, or "Albums" (translated) when it has none.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariant collectionValue() const { return QVariant::fromValue(collection); }
};
