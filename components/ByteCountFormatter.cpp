#include "components/ByteCountFormatter.h"

#include <QLocale>

QString ByteCountFormatter::file(qint64 bytes)
{
    // QLocale refuses negative sizes in some versions; a negative count keeps its sign.
    if (bytes < 0)
        return QLatin1Char('-') + file(-bytes);
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

#include "moc_ByteCountFormatter.cpp"
