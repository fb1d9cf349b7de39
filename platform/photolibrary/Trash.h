#pragma once
// The freedesktop Trash (version 1.0 of the shared layout that file managers read): a file
// goes to the home Trash when it is on the home Trash's file system, else to its volume's
// $topdir/.Trash/$uid (only under a real, sticky .Trash) or $topdir/.Trash-$uid (only when
// that folder is ours, real and private). Its record (info/NAME.trashinfo, with the file's
// own path and the deletion date) is written in full and flushed before the file moves, and
// removed again when the move fails. Every step is bounded and every failure says why.

#include "platform/imaging/FileIdentity.h"

#include <QString>
#include <optional>

namespace Trash {

// A file in the Trash and how to put it back.
struct Entry
{
    QString originalPath;
    QString trashFolder;   // the folder holding files/ and info/
    QString name;          // files/NAME and info/NAME.trashinfo
};

struct Moved
{
    std::optional<Entry> entry;   // where the file now is in the Trash
    QString error;                // why it did not move, or, when it changed, what became of it
    // The file was not `expected`: it stays where it was, or, when it was swapped during the move
    // and could not be put back, it is in the Trash at `entry` with its record.
    bool changed = false;
};

// Moves the file at the absolute `path` into the Trash. With `expected` known, a file that is no
// longer that one (replaced or rewritten) is left in place, even when it changes during the move
// (unless it cannot go back then: see Moved::changed).
Moved moveToTrash(const QString &path, const imaging::FileIdentity &expected = {});

// Puts an entry back under its old name (never over a file now there) and drops its record.
bool restore(const Entry &entry);

// $XDG_DATA_HOME/Trash.
QString homeTrash();

} // namespace Trash
