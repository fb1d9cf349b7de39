#include "screens/picker/AlbumTitleOrder.h"

#include <QCollator>
#include <QLocale>

namespace {
QCollator makeCollator()
{
    // The user's locale; the bare "C" locale has no collation rules (it compares code points
    // and ignores the numeric mode), so it sorts as English does.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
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
