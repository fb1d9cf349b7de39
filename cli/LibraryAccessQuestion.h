#pragma once
// The photo library's access, obtained for a command on the terminal.

#include <QString>

class PhotoLibrary;

namespace LibraryAccessQuestion {

// Access as the window would get it: the remembered answer, else the question; `yes` allows it
// at once (remembered, as the access page would). False after saying why on standard error,
// each line starting with `command` ("pelorin library").
[[nodiscard]] bool obtain(PhotoLibrary &library, bool yes, const QString &command);

}
