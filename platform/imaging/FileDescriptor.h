#pragma once
// An open file descriptor that closes when it goes, and folders opened without following a
// link: what reading a photo below a library's folder and the library's own file changes share.

namespace imaging {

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

} // namespace imaging
