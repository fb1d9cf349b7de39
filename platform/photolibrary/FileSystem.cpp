/*
 * Wraps Linux calls that look at, rename and write files, and works out the permission bits for a
 * copy. The QString forms of status and rename encode the path and pass AT_FDCWD, so the
 * descriptor forms do the work for both. No state is kept between calls. Failure comes back as an
 * empty optional or false, while the two mode functions fall back to strict bits instead.
 */
#include "platform/photolibrary/FileSystem.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystem {

std::optional<Status> status(int dirFd, const char *name)
{
    struct statx st {};
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return std::nullopt;
    Status result;
    if (S_ISREG(st.stx_mode))
        result.kind = Status::Kind::File;
    else if (S_ISDIR(st.stx_mode))
        result.kind = Status::Kind::Directory;
    else if (S_ISLNK(st.stx_mode))
        result.kind = Status::Kind::Link;
    result.size = qint64(st.stx_size);
    result.modificationNSecs = qint64(st.stx_mtime.tv_sec) * 1000000000LL + st.stx_mtime.tv_nsec;
    result.changeSecs = qint64(st.stx_ctime.tv_sec);
    // Not every file system records a birth time; the returned mask tells whether it was filled
    // in, and without it birthMSecs stays empty rather than reading as 1970.
    if (st.stx_mask & STATX_BTIME)
        result.birthMSecs = qint64(st.stx_btime.tv_sec) * 1000 + st.stx_btime.tv_nsec / 1000000;
    return result;
}

std::optional<Status> status(const QString &path)
{
    return status(AT_FDCWD, QFile::encodeName(path).constData());
}

bool renameNoReplace(const QString &from, const QString &to)
{
    return renameNoReplaceAt(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData());
}

bool renameNoReplaceAt(int fromDir, const char *from, int toDir, const char *to)
{
    if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0)
        return true;
    // Only these two errors mean the flag or the call is unsupported. Others, such as EEXIST for a
    // taken target, are final and leave errno for the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without RENAME_NOREPLACE: a hard link fails when the target exists.
    if (::linkat(fromDir, from, toDir, to, 0) != 0)
        return false;
    ::unlinkat(fromDir, from, 0);
    return true;
}

bool isAddressableName(const char *name, size_t length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(name);
    size_t i = 0;
    while (i < length) {
        const unsigned char c = p[i];
        int extra = 0;
        unsigned int codePoint = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the name is refused before its missing bytes are read.
        if (i + size_t(extra) >= length)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode do not round-trip.
        static constexpr unsigned int minimum[] = {0, 0x80, 0x800, 0x10000};
        // The bytes C0 AF decode to 0x2F, below the two-byte minimum of 0x80, so this second
        // spelling of "/" is refused.
        if (codePoint < minimum[extra] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
            return false;
        i += size_t(extra) + 1;
    }
    return true;
}

// The umask system call can only read the mask by setting it, which would briefly affect files
// created by other threads.
quint32 umask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mask;
            }
        }
    }
    return 077;   // unknown: the strictest a copy could need
}

quint32 copyMode(const QString &original)
{
    struct stat st {};
    const mode_t bits = ::stat(QFile::encodeName(original).constData(), &st) == 0 ? (st.st_mode & 0666) : 0600;
    // An original of 0755 gives 0644, and a umask of 027 leaves 0640.
    return bits & ~umask() & 0666;
}

bool writeAll(int fd, const char *data, qint64 size)
{
    // One write may take only part of the data, so the loop continues from the first unwritten
    // byte.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace FileSystem
