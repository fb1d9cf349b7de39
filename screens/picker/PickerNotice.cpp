/*
 * Derives a notice's identity from its kind, so download offers differ by photo; an offer without
 * a photo gets an empty one.
 */
#include "screens/picker/PickerNotice.h"

QString PickerNotice::id() const
{
    switch (kind) {
    case Kind::Download:
        return photo ? photo->localIdentifier() : QString();
    case Kind::Downloaded:
        return QStringLiteral("downloaded");
    case Kind::Failed:
        return QStringLiteral("failed");
    case Kind::None:
        break;
    }
    return {};
}

#include "moc_PickerNotice.cpp"
