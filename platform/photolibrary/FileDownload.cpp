#include "platform/photolibrary/FileDownload.h"

#include "platform/photolibrary/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <sys/stat.h>
#include <unistd.h>

namespace FileDownload {

namespace {

// The folders a download makes for its target, taken back if it fails: each one that is still
// empty, deepest first (rmdir leaves a folder that something else has put a file in since).
class MadeFolders
{
public:
    MadeFolders() = default;
    MadeFolders(const MadeFolders &) = delete;
    MadeFolders &operator=(const MadeFolders &) = delete;
    ~MadeFolders()
    {
        for (auto it = m_made.crbegin(); it != m_made.crend(); ++it)
            if (!QDir().rmdir(*it))
                break;
    }

    bool make(const QString &folder)
    {
        QStringList missing;
        for (QString at = QDir::cleanPath(folder); !QFileInfo::exists(at); at = QFileInfo(at).path())
            missing.prepend(at);
        for (const QString &path : std::as_const(missing)) {
            if (QDir().mkdir(path))
                m_made.append(path);
            else if (!QFileInfo(path).isDir())
                return false;   // made by another meanwhile is as good, and stays theirs
        }
        return QFileInfo(folder).isDir();
    }
    // The download is in place: its folders stay.
    void keep() { m_made.clear(); }

private:
    QStringList m_made;
};

} // namespace

Result copy(const QString &source, const QString &target, const std::function<void(double)> &progress,
            const std::atomic<bool> &cancelled)
{
    // Cancelled before it began: nothing of it reaches the disk, not even its folder.
    if (cancelled.load())
        return {false, QStringLiteral("cancelled")};
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("cannot open the cloud copy: ") + in.errorString()};
    const qint64 expected = in.size();
    const QString folder = QFileInfo(target).absolutePath();
    // Declared before the temporary file, so that it goes after it.
    MadeFolders made;
    if (!made.make(folder))
        return {false, QStringLiteral("cannot create the folder ") + folder};
    QTemporaryFile out(folder + QStringLiteral("/.pelorin-download-XXXXXX"));
    // Once more if another download into the same new album failed in between and took the
    // folder back.
    if (!out.open() && !(made.make(folder) && out.open()))
        return {false, QStringLiteral("cannot create a temporary file: ") + out.errorString()};

    constexpr qint64 chunk = 1 << 20;
    QByteArray buffer(chunk, Qt::Uninitialized);
    qint64 copied = 0;
    double reported = -1;
    if (progress)
        progress(0.0);
    while (true) {
        if (cancelled.load())
            return {false, QStringLiteral("cancelled")};
        const qint64 got = in.read(buffer.data(), chunk);
        if (got < 0)
            return {false, QStringLiteral("the cloud copy could not be read: ") + in.errorString()};
        if (got == 0)
            break;
        if (!FileSystem::writeAll(out.handle(), buffer.constData(), got))
            return {false, QStringLiteral("the download could not be written")};
        copied += got;
        const double fraction = expected > 0 ? std::min(1.0, double(copied) / double(expected)) : 1.0;
        // About a hundred steps are plenty for a progress bar.
        if (progress && fraction - reported >= 0.01) {
            progress(fraction);
            reported = fraction;
        }
    }
    // A source that shrank or vanished under us gave fewer bytes than it announced.
    if (copied != expected || copied == 0)
        return {false, QStringLiteral("the cloud copy ended early")};
    if (::fsync(out.handle()) != 0)
        return {false, QStringLiteral("the download could not be flushed to disk")};
    // Never more open than the cloud copy it comes from.
    if (::fchmod(out.handle(), mode_t(FileSystem::copyMode(source))) != 0)
        return {false, QStringLiteral("the download's permissions could not be set")};
    out.close();
    if (cancelled.load())
        return {false, QStringLiteral("cancelled")};
    if (!FileSystem::renameNoReplace(out.fileName(), target))
        return {false, QStringLiteral("the downloaded file could not be put in place")};
    out.setAutoRemove(false);
    made.keep();
    if (progress && reported < 1.0)
        progress(1.0);
    return {true, {}};
}

} // namespace FileDownload
