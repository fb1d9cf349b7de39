/*
 * Folders get mode 700 and files mode 600, changed through an open descriptor; sync() applies both
 * around a settings write.
 */
#include "platform/preferences/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFiles {

bool makeFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    // The missing folders, innermost last.
    QStringList missing;
    for (QString dir = path; dir != QStringLiteral("/") && !QFileInfo::exists(dir); dir = QFileInfo(dir).absolutePath())
        missing.prepend(dir);
    for (const QString &dir : std::as_const(missing)) {
        if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // O_DIRECTORY makes this fail when the path names a plain file, which the exists() check above
    // lets through.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Mode 755 & 077 leaves 055, so the folder becomes 700; 500 leaves 0 and stays as it is.
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::fchmod(fd, 0700);
    ::close(fd);
    return true;
}

bool restrict(int fd)
{
    return fd >= 0 && ::fchmod(fd, 0600) == 0;
}

bool restrict(const QString &file)
{
    // A symbolic link or missing file gives -1 here, which restrict(int) turns into false.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool done = restrict(fd);
    if (fd >= 0)
        ::close(fd);
    return done;
}

void sync(QSettings &settings, bool ownFolder)
{
    if (ownFolder)
        makeFolder(QFileInfo(settings.fileName()).absolutePath());
    settings.sync();
    // Done after the write, since the file may not exist before it.
    restrict(settings.fileName());
}

} // namespace PrivateFiles
