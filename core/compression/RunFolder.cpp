#include "core/compression/RunFolder.h"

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

// Closes a descriptor at the end of a scope.
struct Fd
{
    int fd = -1;
    explicit Fd(int fd) : fd(fd) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int release() { return std::exchange(fd, -1); }
};

int openFolder(int dirFd, const char *name)
{
    // O_NOFOLLOW: a symbolic link in its place is refused (ELOOP), never followed.
    return ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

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
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("%1 is open to other users (mode %2, should be 700)")
            .arg(path).arg(st.st_mode & 07777, 0, 8);
    return {};
}

// Makes (when missing) and opens a private folder inside an open one, checked as above.
int openPrivateFolder(int parentFd, const QString &parentPath, const char *name, QString &error)
{
    const QString path = parentPath + QLatin1Char('/') + QFile::decodeName(name);
    if (::mkdirat(parentFd, name, 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("cannot make %1").arg(path);
        return -1;
    }
    Fd fd(openFolder(parentFd, name));
    if (fd.fd < 0) {
        error = errno == ELOOP || errno == ENOTDIR ? QStringLiteral("%1 is a link or not a folder").arg(path)
                                                    : QStringLiteral("cannot open %1").arg(path);
        return -1;
    }
    error = privacyProblem(fd.fd, path);
    return error.isEmpty() ? fd.release() : -1;
}

bool isRunFolderName(const char *name)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return uuid.match(QLatin1String(name)).hasMatch();
}

// Removes the files of an open run folder (the engine writes only files into it).
void removeFilesIn(int folderFd)
{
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
    QList<QByteArray> candidates;
    while (const dirent *entry = ::readdir(dir)) {
        struct stat st {};
        if (!isRunFolderName(entry->d_name) || ::fstatat(outputFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode) && st.st_mtim.tv_sec < cutoffSecs)
            candidates.append(QByteArray(entry->d_name));
    }
    ::closedir(dir);

    int removed = 0;
    for (const QByteArray &name : candidates) {
        Fd folder(openFolder(outputFd, name.constData()));
        // A holder keeps a shared lock: the exclusive one is only ours when nobody uses it.
        if (folder.fd < 0 || ::flock(folder.fd, LOCK_EX | LOCK_NB) != 0)
            continue;
        removeFilesIn(folder.fd);
        if (::unlinkat(outputFd, name.constData(), AT_REMOVEDIR) == 0)
            ++removed;
    }
    return removed;
}

} // namespace

RunFolder::RunFolder(QString path, int fd)
    : m_path(std::move(path))
    , m_fd(fd)
{
}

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
    const QString tmp = QDir::cleanPath(QDir(temporaryDirectory).absolutePath());
    const QFileInfo tmpInfo(tmp);
    // The folders above (the cache folder) are the user's to arrange, links included; those
    // made here are private.
    if (!PrivateFiles::makeFolder(tmpInfo.path())) {
        made.error = QStringLiteral("cannot make %1").arg(tmpInfo.path());
        return made;
    }
    Fd parent(::open(QFile::encodeName(tmpInfo.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.fd < 0) {
        made.error = QStringLiteral("cannot open %1").arg(tmpInfo.path());
        return made;
    }
    Fd tmpFd(openPrivateFolder(parent.fd, tmpInfo.path(), QFile::encodeName(tmpInfo.fileName()).constData(), made.error));
    if (tmpFd.fd < 0)
        return made;
    const QString outputPath = tmp + QLatin1Char('/') + QLatin1String(outputFolderName);
    Fd outputFd(openPrivateFolder(tmpFd.fd, tmp, outputFolderName, made.error));
    if (outputFd.fd < 0)
        return made;

    removeStaleIn(outputFd.fd, QDateTime::currentSecsSinceEpoch() - staleAfterSecs);

    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QByteArray nativeName = QFile::encodeName(name);
    // A fresh UUID: a folder already there was not made by this run and is not used.
    if (::mkdirat(outputFd.fd, nativeName.constData(), 0700) != 0) {
        made.error = QStringLiteral("cannot make a run folder in %1").arg(outputPath);
        return made;
    }
    Fd runFd(openFolder(outputFd.fd, nativeName.constData()));
    const QString runPath = outputPath + QLatin1Char('/') + name;
    if (runFd.fd < 0) {
        made.error = QStringLiteral("cannot open %1").arg(runPath);
        return made;
    }
    made.error = privacyProblem(runFd.fd, runPath);
    if (!made.error.isEmpty())
        return made;
    if (::flock(runFd.fd, LOCK_SH | LOCK_NB) != 0) {
        made.error = QStringLiteral("cannot lock %1").arg(runPath);
        return made;
    }
    made.folder = std::shared_ptr<const RunFolder>(new RunFolder(runPath, runFd.release()));
    return made;
}

int RunFolder::removeStale(const QString &temporaryDirectory, const QDateTime &now)
{
    const QByteArray outputPath = QFile::encodeName(QDir(temporaryDirectory).absolutePath() + QLatin1Char('/')
                                                    + QLatin1String(outputFolderName));
    Fd outputFd(::open(outputPath.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (outputFd.fd < 0 || !privacyProblem(outputFd.fd, QFile::decodeName(outputPath)).isEmpty())
        return 0;
    return removeStaleIn(outputFd.fd, now.toSecsSinceEpoch() - staleAfterSecs);
}
