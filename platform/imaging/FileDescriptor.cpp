/*
 * Closes descriptors and opens folders, with close-on-exec set so started programs do not inherit
 * them.
 */
#include "platform/imaging/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

namespace imaging {

bool Descriptor::close()
{
    const bool closed = m_fd < 0 || ::close(m_fd) == 0;
    // Reset even after a failed close, so the destructor cannot close a reused number.
    m_fd = -1;
    return closed;
}

Descriptor openFolder(int parent, const char *name, bool followLink)
{
    return Descriptor(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
}

} // namespace imaging
