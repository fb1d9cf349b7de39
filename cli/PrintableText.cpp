/*
 * Replaces control characters and Unicode line breaks in a text with visible escapes, one UTF-16
 * unit at a time, leaving everything else as it is.
 */
#include "cli/PrintableText.h"

namespace PrintableText {

QString of(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The line and paragraph separators are not in the control category, so they are tested by
        // value.
        const bool control = c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029;
        if (!control) {
            shown.append(c);
        } else if (u == '\n') {
            shown.append(QLatin1String("\\n"));
        } else if (u == '\t') {
            shown.append(QLatin1String("\\t"));
        } else if (u == '\r') {
            shown.append(QLatin1String("\\r"));
        } else if (u < 0x100) {
            // Two padded hex digits: 0x1b becomes \x1b.
            shown.append(QStringLiteral("\\x%1").arg(uint(u), 2, 16, QLatin1Char('0')));
        } else {
            shown.append(QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0')));
        }
    }
    return shown;
}

} // namespace PrintableText
