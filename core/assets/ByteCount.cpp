#include "core/assets/ByteCount.h"

#include <QLocale>
#include <limits>

namespace ByteCount {

QString file(qint64 bytes)
{
    // QLocale refuses negative sizes in some versions; a negative count keeps its sign.
    // The most negative count has no positive twin: it reads as the largest one.
    if (bytes < 0)
        return QLatin1Char('-') + file(bytes == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -bytes);
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

}
