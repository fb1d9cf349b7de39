#include "screens/picker/AlbumTitleOrder.h"

#include <QCollator>

namespace {
QCollator makeCollator()
{
    QCollator collator;   // the user's locale
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setIgnorePunctuation(false);
    return collator;
}
}

int AlbumTitleOrder::compare(const QString &a, const QString &b)
{
    // QCollator is not safe to share between threads; the picker sorts on the GUI thread only,
    // but a thread-local copy keeps this helper safe wherever it is called.
    thread_local const QCollator collator = makeCollator();
    return collator.compare(a, b);
}
