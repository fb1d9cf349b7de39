#include "platform/photolibrary/Trash.h"

#include "platform/photolibrary/FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for any sensible Trash; a Trash holding more files of one name fails with a reason
// instead of searching on.
constexpr int nameAttempts = 1000;
constexpr char recordSuffix[] = ".trashinfo";

using FileSystem::Descriptor;

QString reason(int error = errno)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A folder under `parent`, made private when missing, opened without following a link unless
// told (the home Trash is the user's own to arrange).
Descriptor openTrashFolder(int parent, const char *name, bool create, bool followLink = false)
{
    if (create && ::mkdirat(parent, name, 0700) != 0 && errno != EEXIST)
        return Descriptor();
    return FileSystem::openFolder(parent, name, followLink);
}

// A Trash in use: its folder and its files/ and info/ inside.
struct Place
{
    QString folder;
    Descriptor files;
    Descriptor info;
    QString topdir;   // empty for the home Trash, whose records hold absolute paths
};

// The Trash in the open folder `trashFd`, its files/ and info/ made when missing.
std::optional<Place> openInside(QString folder, int trashFd, QString topdir, QString &error)
{
    const bool home = topdir.isEmpty();
    Place place{std::move(folder), openTrashFolder(trashFd, "files", true, home),
                openTrashFolder(trashFd, "info", true, home), std::move(topdir)};
    if (place.files.isOpen() && place.info.isOpen())
        return place;
    error = QStringLiteral("the Trash folder %1 cannot be used (%2)").arg(place.folder, reason());
    return std::nullopt;
}

std::optional<Place> homePlace(dev_t device, QString &error)
{
    const QString folder = Trash::homeTrash();
    const QString parent = QFileInfo(folder).absolutePath();
    // A file on another file system never needs the home Trash, even one that cannot be made.
    QString existing = folder;
    while (!QFileInfo::exists(existing) && existing != QStringLiteral("/"))
        existing = QFileInfo(existing).absolutePath();
    struct stat near {};
    if (::stat(QFile::encodeName(existing).constData(), &near) == 0 && near.st_dev != device)
        return std::nullopt;
    if (!QDir().mkpath(parent)) {
        error = QStringLiteral("cannot make %1").arg(parent);
        return std::nullopt;
    }
    Descriptor parentFd = FileSystem::openFolder(AT_FDCWD, QFile::encodeName(parent).constData(), true);
    Descriptor trashFd = parentFd.isOpen() ? openTrashFolder(parentFd.get(), "Trash", true, true) : Descriptor();
    struct stat st {};
    if (!trashFd.isOpen() || ::fstat(trashFd.get(), &st) != 0) {
        error = QStringLiteral("the Trash folder %1 cannot be used (%2)").arg(folder, reason());
        return std::nullopt;
    }
    if (st.st_dev != device)
        return std::nullopt;   // another file system: its own Trash serves it
    return openInside(folder, trashFd.get(), {}, error);
}

// A folder that only we can change: a real folder (no link), ours, mode 700.
bool isPrivateFolder(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

// The mount point of the file system holding `folder`.
QString topdirOf(const QString &folder, dev_t device)
{
    QString dir = QFileInfo(folder).canonicalFilePath();
    while (dir != QStringLiteral("/")) {
        const QString parent = QFileInfo(dir).absolutePath();
        struct stat st {};
        if (::stat(QFile::encodeName(parent).constData(), &st) != 0 || st.st_dev != device)
            break;
        dir = parent;
    }
    return dir;
}

std::optional<Place> volumePlace(const QString &folder, dev_t device, QString &error)
{
    const QString topdir = topdirOf(folder, device);
    Descriptor top = FileSystem::openFolder(AT_FDCWD, QFile::encodeName(topdir).constData(), true);
    if (!top.isOpen()) {
        error = QStringLiteral("cannot open %1 (%2)").arg(topdir, reason());
        return std::nullopt;
    }
    const QByteArray uid = QByteArray::number(qulonglong(::geteuid()));
    QStringList refused;

    // $topdir/.Trash/$uid, where the administrator made .Trash a shared sticky folder.
    Descriptor shared = openTrashFolder(top.get(), ".Trash", false);
    struct stat st {};
    if (shared.isOpen() && ::fstat(shared.get(), &st) == 0 && (st.st_mode & S_ISVTX)) {
        Descriptor mine = openTrashFolder(shared.get(), uid.constData(), true);
        if (mine.isOpen() && isPrivateFolder(mine.get()))
            return openInside(topdir + QStringLiteral("/.Trash/") + QString::fromLatin1(uid), mine.get(), topdir, error);
        refused.append(QStringLiteral("%1/.Trash/%2 is not a private folder of ours").arg(topdir, QString::fromLatin1(uid)));
    } else if (shared.isOpen() || errno == ELOOP || errno == ENOTDIR) {
        refused.append(QStringLiteral("%1/.Trash is not a real sticky folder").arg(topdir));
    }

    // $topdir/.Trash-$uid, ours alone.
    const QByteArray ownName = ".Trash-" + uid;
    Descriptor own = openTrashFolder(top.get(), ownName.constData(), true);
    if (own.isOpen() && isPrivateFolder(own.get()))
        return openInside(topdir + QLatin1Char('/') + QString::fromLatin1(ownName), own.get(), topdir, error);
    const bool notAFolder = !own.isOpen() && (errno == ELOOP || errno == ENOTDIR);
    if (own.isOpen() || notAFolder)
        refused.append(QStringLiteral("%1/%2 is not a private folder of ours").arg(topdir, QString::fromLatin1(ownName)));
    else
        refused.append(QStringLiteral("%1/%2 cannot be used (%3)").arg(topdir, QString::fromLatin1(ownName), reason()));
    error = QStringLiteral("no Trash may be used on the file system of %1: %2").arg(folder, refused.join(QStringLiteral("; ")));
    return std::nullopt;
}

// The name for the attempt: the file's own name, then "stem (2).ext", … cut so that the
// record's name (this + ".trashinfo") fits the file system, never in the middle of a character.
QByteArray candidateName(const QByteArray &name, int attempt, long nameMax)
{
    qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0)
        dot = name.size();
    QByteArray stem = name.left(dot);
    QByteArray tail = (attempt > 1 ? " (" + QByteArray::number(attempt) + ")" : QByteArray()) + name.mid(dot);
    const qsizetype room = qsizetype(nameMax) - qsizetype(sizeof(recordSuffix) - 1);
    if (tail.size() > room / 2)
        tail = attempt > 1 ? " (" + QByteArray::number(attempt) + ")" : QByteArray();
    qsizetype keep = qMin(stem.size(), room - tail.size());
    while (keep > 0 && keep < stem.size() && (quint8(stem.at(keep)) & 0xC0) == 0x80)
        --keep;
    return stem.left(keep) + tail;
}

QByteArray recordText(const QString &path, const QString &topdir)
{
    QString shown = path;
    if (!topdir.isEmpty())
        shown = topdir == QStringLiteral("/") ? path.mid(1) : QDir(topdir).relativeFilePath(path);
    return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(shown, "/") + "\nDeletionDate="
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + '\n';
}

bool isStill(int dirFd, const char *name, const imaging::FileIdentity &expected)
{
    struct stat st {};
    return !expected.isKnown()
           || (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && imaging::FileIdentity::of(st) == expected);
}

} // namespace

namespace Trash {

QString homeTrash()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

Moved moveToTrash(const QString &path, const imaging::FileIdentity &expected)
{
    Moved moved;
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    Descriptor folderFd = FileSystem::openFolder(AT_FDCWD, QFile::encodeName(info.absolutePath()).constData(), true);
    struct stat st {};
    if (!folderFd.isOpen() || ::fstatat(folderFd.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        moved.error = QStringLiteral("%1 cannot be found (%2)").arg(path, reason());
        return moved;
    }
    if (!isStill(folderFd.get(), name.constData(), expected)) {
        moved.changed = true;
        moved.error = QStringLiteral("%1 changed since it was compressed (left in place)").arg(path);
        return moved;
    }

    QString error;
    std::optional<Place> place = homePlace(st.st_dev, error);
    if (!place && error.isEmpty())
        place = volumePlace(info.absolutePath(), st.st_dev, error);
    if (!place) {
        moved.error = QStringLiteral("%1 could not be moved to the Trash: %2").arg(path, error);
        return moved;
    }

    long nameMax = ::fpathconf(place->info.get(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    const QByteArray record = recordText(info.absoluteFilePath(), place->topdir);
    for (int attempt = 1; attempt <= nameAttempts; ++attempt) {
        const QByteArray trashName = candidateName(name, attempt, nameMax);
        const QByteArray recordName = trashName + recordSuffix;
        // Creating the record exclusively claims the name, as every Trash user does.
        Descriptor recordFd(::openat(place->info.get(), recordName.constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!recordFd.isOpen()) {
            if (errno == EEXIST)
                continue;
            moved.error = QStringLiteral("%1 could not be moved to the Trash: its record cannot be made in %2/info (%3)")
                              .arg(path, place->folder, reason());
            return moved;
        }
        const bool written = FileSystem::writeAll(recordFd.get(), record.constData(), record.size())
                             && ::fsync(recordFd.get()) == 0;
        const int writeError = errno;
        const bool closed = recordFd.close();
        if (!written || !closed) {
            ::unlinkat(place->info.get(), recordName.constData(), 0);
            moved.error = QStringLiteral("%1 could not be moved to the Trash: its record cannot be written in %2/info (%3)")
                              .arg(path, place->folder, reason(written ? errno : writeError));
            return moved;
        }
        if (!FileSystem::renameNoReplaceAt(folderFd.get(), name.constData(), place->files.get(), trashName.constData())) {
            const int moveError = errno;
            ::unlinkat(place->info.get(), recordName.constData(), 0);
            if (moveError == EEXIST)
                continue;   // a file without its record holds the name
            moved.error = QStringLiteral("%1 could not be moved to the Trash (%2)").arg(path, reason(moveError));
            return moved;
        }
        const Entry entry{info.absoluteFilePath(), place->folder, QFile::decodeName(trashName)};
        // Replaced between the look and the move: it goes back, and stays. When it cannot (a
        // file took its name again), it stays in the Trash with its record, and the user is told
        // where it is.
        if (!isStill(place->files.get(), trashName.constData(), expected)) {
            moved.changed = true;
            if (FileSystem::renameNoReplaceAt(place->files.get(), trashName.constData(), folderFd.get(), name.constData())) {
                ::unlinkat(place->info.get(), recordName.constData(), 0);
                moved.error = QStringLiteral("%1 changed since it was compressed (left in place)").arg(path);
            } else {
                moved.error = QStringLiteral("%1 changed while it moved to the Trash and could not be put back (%2): "
                                             "it is in the Trash as %3")
                                  .arg(path, reason(), place->folder + QStringLiteral("/files/") + entry.name);
                moved.entry = entry;
            }
            return moved;
        }
        moved.entry = entry;
        return moved;
    }
    moved.error = QStringLiteral("%1 could not be moved to the Trash: no free name in %2 after %3 attempts")
                      .arg(path, place->folder)
                      .arg(nameAttempts);
    return moved;
}

bool restore(const Entry &entry)
{
    const QString inTrash = entry.trashFolder + QStringLiteral("/files/") + entry.name;
    if (!FileSystem::renameNoReplace(inTrash, entry.originalPath))
        return false;
    QFile::remove(entry.trashFolder + QStringLiteral("/info/") + entry.name + QString::fromLatin1(recordSuffix));
    return true;
}

} // namespace Trash
