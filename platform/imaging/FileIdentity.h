#pragma once
// Which file a path named at one moment: device, inode, size and modification time. Two equal
// identities mean the file was neither replaced nor rewritten in between.

#include <QtGlobal>
#include <sys/stat.h>

namespace imaging {

struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modificationNSecs = 0;

    [[nodiscard]] bool isKnown() const { return inode != 0; }
    bool operator==(const FileIdentity &) const = default;

    static FileIdentity of(const struct stat &st)
    {
        return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    }
};

} // namespace imaging
