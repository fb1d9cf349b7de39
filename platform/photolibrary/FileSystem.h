#pragma once
// The few POSIX file operations the library needs beyond Qt: status without following links
// (with birth time), a rename that never replaces, folders opened without following a link,
// and names Qt can address.

#include <QByteArray>
#include <QString>
#include <optional>

namespace FileSystem {

// An open file descriptor, closed when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { close(); }
    Descriptor(Descriptor &&other) noexcept : m_fd(other.release()) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other) {
            close();
            m_fd = other.release();
        }
        return *this;
    }
    // Closes now; false when the close reported an error (a write that did not reach the disk).
    bool close();
    // Hands the descriptor over, to be closed by the caller.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    [[nodiscard]] int get() const { return m_fd; }
    [[nodiscard]] bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The folder `name` inside the open folder `parent` (AT_FDCWD: the working folder). A symbolic
// link in its place is refused (ELOOP) unless `followLink`, never followed.
Descriptor openFolder(int parent, const char *name, bool followLink = false);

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
