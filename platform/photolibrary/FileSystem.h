#pragma once
// The few POSIX file operations the library needs beyond Qt: status without following links
// (with birth time), a rename that never replaces, folders opened without following a link
// (from imaging's FileDescriptor.h), and names Qt can address.

#include "platform/imaging/FileDescriptor.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace FileSystem {

// Shared with imaging, which reads photos below a library's folder the same way.
using imaging::Descriptor;
using imaging::openFolder;

struct Status
{
    enum class Kind { Other, File, Directory, Link };
    Kind kind = Kind::Other;
    qint64 size = 0;
    qint64 modificationNSecs = 0;   // since 1970
    qint64 changeSecs = 0;
    std::optional<qint64> birthMSecs;
};

// lstat-like: a symbolic link is reported as a link, never followed. dirFd may be AT_FDCWD.
std::optional<Status> status(int dirFd, const char *name);
std::optional<Status> status(const QString &path);

// Renames from → to only when `to` does not exist; false (errno kept) otherwise.
bool renameNoReplace(const QString &from, const QString &to);
// The same for names in open folders (AT_FDCWD for the working folder).
bool renameNoReplaceAt(int fromDir, const char *from, int toDir, const char *to);

// A file or folder name that Qt's file APIs can address again: valid UTF-8.
bool isAddressableName(const char *name, size_t length);

// The permission bits a copy of the file at `original` may have: the original's read and write
// bits, less what the umask takes away; owner-only when the original cannot be looked at.
quint32 copyMode(const QString &original);
// The process's umask, read without changing it.
quint32 umask();

// Writes all of data to an already open descriptor; false on any error.
bool writeAll(int fd, const char *data, qint64 size);

} // namespace FileSystem
