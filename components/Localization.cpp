/*
 * Fills C-style placeholders in a text and loads long texts from the resources. The formatter
 * scans once from left to right, copying plain characters and parsing each placeholder at its
 * percent sign; argument values go straight to the output and are never scanned again. Neither
 * function keeps state between calls except the compiled key pattern.
 */
#include "components/Localization.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {
// printf's own rounding of "%.Nf" (the binary value, halves to even), so a key's "%.0f%%" shows
// the number printf would print for it.
QString fixed(double value, int precision)
{
    // The cap bounds the digits a text can ask for; the first snprintf call then only measures.
    precision = std::min(precision, 20);
    const int needed = std::snprintf(nullptr, 0, "%.*f", precision, value);
    if (needed <= 0)
        return {};
    // One extra byte for the terminator snprintf writes; the resize below drops it again.
    std::string buffer(size_t(needed) + 1, '\0');
    std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, value);
    buffer.resize(size_t(needed));
    return QString::fromStdString(buffer);
}
} // namespace

QString Localization::format(const QString &localized, const QVariantList &arguments)
{
    QString out;
    out.reserve(localized.size() + 16);
    qsizetype next = 0;
    const qsizetype n = localized.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = localized.at(i);
        if (c != QLatin1Char('%') || i + 1 >= n) {
            out += c;
            continue;
        }
        if (localized.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // %[N$][.P][l|ll](d|i|u|f|@)
        qsizetype j = i + 1;
        int position = -1;
        qsizetype digitsEnd = j;
        while (digitsEnd < n && localized.at(digitsEnd).isDigit())
            ++digitsEnd;
        // Digits count as a position only when "$" follows. Otherwise j stays on the first digit,
        // which is no known kind, so "%5d" comes out as written.
        if (digitsEnd > j && digitsEnd < n && localized.at(digitsEnd) == QLatin1Char('$')) {
            position = localized.mid(j, digitsEnd - j).toInt() - 1;
            j = digitsEnd + 1;
        }
        int precision = -1;
        if (j < n && localized.at(j) == QLatin1Char('.')) {
            qsizetype k = j + 1;
            while (k < n && localized.at(k).isDigit())
                ++k;
            precision = localized.mid(j + 1, k - j - 1).toInt();
            j = k;
        }
        while (j < n && localized.at(j) == QLatin1Char('l'))
            ++j;
        // The text ends inside a placeholder: "50%.2" keeps its tail "%.2".
        if (j >= n) {
            out += localized.mid(i);
            break;
        }
        const QChar kind = localized.at(j);
        if (!QStringLiteral("diuf@").contains(kind)) {
            out += localized.mid(i, j - i + 1);
            i = j;
            continue;
        }
        // A positional placeholder does not advance next: "%2$@ %@" with (a, b) gives "b a".
        const qsizetype index = position >= 0 ? position : next++;
        const QVariant argument = index < arguments.size() ? arguments.at(index) : QVariant();
        if (argument.isValid()) {
            if (kind == QLatin1Char('@'))
                out += argument.toString();
            else if (kind == QLatin1Char('f'))
                out += fixed(argument.toDouble(), precision < 0 ? 6 : precision);
            else if (argument.typeId() == QMetaType::Double || argument.typeId() == QMetaType::Float)
                out += QString::number(qint64(std::trunc(argument.toDouble())));
            else
                out += QString::number(argument.toLongLong());
        }
        i = j;
    }
    return out;
}

QString Localization::longText(const QString &key)
{
    // Slashes and dots are refused, so a key can only name a file directly in the text folder. A
    // refused key, or one without a file, is returned itself.
    static const QRegularExpression plainKey(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plainKey.match(key).hasMatch())
        return key;
    QFile file(QStringLiteral(":/qt/qml/Pelorin/data/text/") + key + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return key;
    return QString::fromUtf8(file.readAll());
}

#include "moc_Localization.cpp"
