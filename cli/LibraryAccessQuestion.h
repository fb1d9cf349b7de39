#pragma once
// The photo library's access question, asked on the terminal.

#include <QString>
#include <optional>

namespace LibraryAccessQuestion {

// "y"/"yes" allows, "n"/"no" refuses; none when the input ends without an answer.
std::optional<bool> ask(const QString &folder);

}
