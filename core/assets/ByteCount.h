#pragma once
// How a byte count reads to people, in the window and on the terminal alike: decimal units, as
// a file browser shows sizes, with one fraction digit ("532 bytes", "1.2 MB").

#include <QString>

namespace ByteCount {

// In the default locale (the system's unless a test set another); a negative count keeps its sign.
[[nodiscard]] QString file(qint64 bytes);

}
