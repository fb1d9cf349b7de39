/*
 * Makes a run's output folder and deletes abandoned ones, working through open folder descriptors
 * so that each step acts on the very folder that was checked. Making a folder goes down level by
 * level: the temporary and output folders are opened and checked, stale runs are cleared, then a
 * new folder is made, checked and locked. That shared lock passes into the returned object, and
 * clean-up needs the exclusive lock on the same folder before deleting, which is how separate
 * processes keep out of each other's way. A failed step comes back as text beside an empty folder
 * pointer.
 */
#include "core/compression/RunFolder.h"

#include "platform/photolibrary/FileSystem.h"
#include "platform/preferences/PrivateFiles.h"

#include "core/compression/OutputLocation.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const char outputFolderName[] = "tempPhotosOutput";

using FileSystem::Descriptor;
using FileSystem::openFolder;

// Empty when the open folder is this user's and closed to everyone else; else why not.
QString privacyProblem(int fd, const QString &path)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return QStringLiteral("cannot look at %1").arg(path);
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a folder").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(path);
    // A single group or other bit is enough to refuse: mode 0750 leaves 050 here and is reported
    // as 750. The 07777 mask drops the file type bits from the message.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("%1 is open to other users (mode %2, should be 700)")
            .arg(path).arg(st.st_mode & 07777, 0, 8);
    return {};
}

// Makes (when missing) and opens a private folder inside an open one, checked as above.
Descriptor openPrivateFolder(int parentFd, const QString &parentPath, const char *name, QString &error)
{
    const QString path = parentPath + QLatin1Char('/') + QFile::decodeName(name);
    // EEXIST is not a failure, since an earlier run usually left the folder; whatever holds the
    // name is judged by the open and the check below.
    if (::mkdirat(parentFd, name, 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("cannot make %1").arg(path);
        return Descriptor();
    }
    Descriptor fd = openFolder(parentFd, name);
    if (!fd.isOpen()) {
        // With O_DIRECTORY and O_NOFOLLOW together, Linux can report a link as ENOTDIR instead of
        // ELOOP, so both share one message.
        error = errno == ELOOP || errno == ENOTDIR ? QStringLiteral("%1 is a link or not a folder").arg(path)
                                                    : QStringLiteral("cannot open %1").arg(path);
        return fd;
    }
    error = privacyProblem(fd.get(), path);
    return error.isEmpty() ? std::move(fd) : Descriptor();
}

// Keeps clean-up away from anything not named the way makeIn names run folders: a lower-case or
// braced UUID does not match.
bool isRunFolderName(const char *name)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return uuid.match(QLatin1String(name)).hasMatch();
}

// Removes the files of an open run folder (the engine writes only files into it).
void removeFilesIn(int folderFd)
{
    // closedir() also closes the descriptor it was given, so it gets a duplicate; the caller's own
    // stays open and keeps its lock.
    DIR *dir = ::fdopendir(::dup(folderFd));
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            ::unlinkat(folderFd, entry->d_name, 0);   // a link goes, never what it points at
    }
    ::closedir(dir);
}

int removeStaleIn(int outputFd, qint64 cutoffSecs)
{
    DIR *dir = ::fdopendir(::dup(outputFd));
    if (!dir)
        return 0;
    // Names are collected first, so that nothing is deleted while readdir() is still walking the
    // folder.
    QList<QByteArray> candidates;
    while (const dirent *entry = ::readdir(dir)) {
        struct stat st {};
        if (!isRunFolderName(entry->d_name) || ::fstatat(outputFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // With a clock of 200000 the cutoff is 113600: a folder last changed at 113599 is a
        // candidate, one at 113600 stays.
        if (S_ISDIR(st.st_mode) && st.st_mtim.tv_sec < cutoffSecs)
            candidates.append(QByteArray(entry->d_name));
    }
    ::closedir(dir);

    int removed = 0;
    for (const QByteArray &name : candidates) {
        const Descriptor folder = openFolder(outputFd, name.constData());
        // A holder keeps a shared lock: the exclusive one is only ours when nobody uses it.
        if (!folder.isOpen() || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        removeFilesIn(folder.get());
        // Succeeds only on an empty folder, so one with a leftover entry stays and is not counted.
        if (::unlinkat(outputFd, name.constData(), AT_REMOVEDIR) == 0)
            ++removed;
    }
    return removed;
}

} // namespace

// Takes ownership of a descriptor that already carries the shared lock.
RunFolder::RunFolder(QString path, int fd)
    : m_path(std::move(path))
    , m_fd(fd)
{
}

// Gives up the lock but leaves the files on disk, for a later clean-up to remove once they are old
// enough.
RunFolder::~RunFolder()
{
    ::close(m_fd);
}

QUrl RunFolder::fileUrl(int position) const
{
    return QUrl::fromLocalFile(m_path + QLatin1Char('/') + OutputLocation::fileName(position));
}

RunFolder::Made RunFolder::make()
{
    return makeIn(OutputLocation::temporaryDirectory());
}

RunFolder::Made RunFolder::makeIn(const QString &temporaryDirectory)
{
    Made made;
    // Without a trailing slash the path splits properly: "/a/tmp/" becomes "/a/tmp", with parent
    // "/a" and name "tmp".
    const QString tmp = QDir::cleanPath(QDir(temporaryDirectory).absolutePath());
    const QFileInfo tmpInfo(tmp);
    // The folders above (the cache folder) are the user's to arrange, links included; those
    // made here are private.
    if (!PrivateFiles::makeFolder(tmpInfo.path())) {
        made.error = QStringLiteral("cannot make %1").arg(tmpInfo.path());
        return made;
    }
    const Descriptor parent = openFolder(AT_FDCWD, QFile::encodeName(tmpInfo.path()).constData(), true);
    if (!parent.isOpen()) {
        made.error = QStringLiteral("cannot open %1").arg(tmpInfo.path());
        return made;
    }
    const Descriptor tmpFd = openPrivateFolder(parent.get(), tmpInfo.path(), QFile::encodeName(tmpInfo.fileName()).constData(), made.error);
    if (!tmpFd.isOpen())
        return made;
    const QString outputPath = tmp + QLatin1Char('/') + QLatin1String(outputFolderName);
    const Descriptor outputFd = openPrivateFolder(tmpFd.get(), tmp, outputFolderName, made.error);
    if (!outputFd.isOpen())
        return made;

    // The count is ignored: a clean-up that removes nothing does not stop the new run.
    removeStaleIn(outputFd.get(), QDateTime::currentSecsSinceEpoch() - staleAfterSecs);

    // Upper case without braces is the form isRunFolderName accepts; in another form the folder
    // would never be cleaned up.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QByteArray nativeName = QFile::encodeName(name);
    // A fresh UUID: a folder already there was not made by this run and is not used.
    if (::mkdirat(outputFd.get(), nativeName.constData(), 0700) != 0) {
        made.error = QStringLiteral("cannot make a run folder in %1").arg(outputPath);
        return made;
    }
    Descriptor runFd = openFolder(outputFd.get(), nativeName.constData());
    const QString runPath = outputPath + QLatin1Char('/') + name;
    if (!runFd.isOpen()) {
        made.error = QStringLiteral("cannot open %1").arg(runPath);
        return made;
    }
    made.error = privacyProblem(runFd.get(), runPath);
    if (!made.error.isEmpty())
        return made;
    // Fails at once instead of waiting if another process holds the exclusive lock.
    if (::flock(runFd.get(), LOCK_SH | LOCK_NB) != 0) {
        made.error = QStringLiteral("cannot lock %1").arg(runPath);
        return made;
    }
    // release() keeps runFd from closing the descriptor on return, which would drop the lock. The
    // last shared_ptr to go ends the hold.
    made.folder = std::shared_ptr<const RunFolder>(new RunFolder(runPath, runFd.release()));
    return made;
}

// Unlike makeIn, creates nothing: a missing output folder, or one that fails the privacy check,
// simply gives 0.
int RunFolder::removeStale(const QString &temporaryDirectory, const QDateTime &now)
{
    const QByteArray outputPath = QFile::encodeName(QDir(temporaryDirectory).absolutePath() + QLatin1Char('/')
                                                    + QLatin1String(outputFolderName));
    const Descriptor outputFd = openFolder(AT_FDCWD, outputPath.constData());
    if (!outputFd.isOpen() || !privacyProblem(outputFd.get(), QFile::decodeName(outputPath)).isEmpty())
        return 0;
    return removeStaleIn(outputFd.get(), now.toSecsSinceEpoch() - staleAfterSecs);
}
