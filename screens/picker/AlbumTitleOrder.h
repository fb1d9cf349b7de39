#pragma once
// The order of album titles in the album menu: the one a file browser uses for names, so
// digits compare by value ("Album 2" before "Album 10") and case does not matter.

#include <QString>

namespace AlbumTitleOrder {

// Negative, zero or positive as a sorts before, with or after b.
[[nodiscard]] int compare(const QString &a, const QString &b);

}
