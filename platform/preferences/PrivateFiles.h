#pragma once
// Pelorin's own files (the library index, the size cache, the access answers, the preferences)
// list the user's photos, private albums included; they and their folders are the user's alone.

#include <QString>

class QSettings;

namespace PrivateFiles {

// Makes `folder` exist, each folder it creates mode 700 (as the XDG base directories ask),
// and `folder` itself mode 700 when it is ours. Answers whether it exists as a folder.
bool makeFolder(const QString &folder);

// Mode 600 for an open file (a QSaveFile's new file before its commit) or a file by path.
bool restrict(int fd);
bool restrict(const QString &file);

// Writes what changed in `settings` to its file, mode 600; with `ownFolder`, the file's folder
// is made first as makeFolder() does.
void sync(QSettings &settings, bool ownFolder = true);

} // namespace PrivateFiles
