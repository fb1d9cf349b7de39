#pragma once
// Whether a folder the user picked can become the photo library: a real, readable folder that
// is not the whole file system. The library lists only what lies below its root and skips
// links inside it, so a root that is itself a link would quietly show another place: refused.

#include <QString>

namespace LibraryFolderCheck {

enum class Verdict { Usable, Missing, WholeFileSystem, NotAFolder, SymbolicLink, Unreadable };

[[nodiscard]] Verdict check(const QString &path);
// What to tell the user about a refused folder (translated); empty for a usable one.
[[nodiscard]] QString explanation(Verdict verdict, const QString &path);

} // namespace LibraryFolderCheck
