/*
 * A null collection has an empty title; the translated fallback serves only untitled real
 * collections.
 */
#include "screens/picker/PickerAlbum.h"

#include <QCoreApplication>

QString PickerAlbum::title() const
{
    if (collection.isNull())
        return {};
    return collection.localizedTitle().value_or(QCoreApplication::translate("PhotoPickerModel", "Albums"));
}

#include "moc_PickerAlbum.cpp"
