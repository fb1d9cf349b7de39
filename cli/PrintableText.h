#pragma once
// Names as the text output shows them: a file name may hold newlines and other control
// characters, and printed raw one photo could fake more lines. They are escaped (\n, \t, \r,
// \xHH, \uHHHH) so every photo stays one line. JSON output escapes them itself.

#include <QString>

namespace PrintableText {

[[nodiscard]] QString of(const QString &text);

} // namespace PrintableText
