/*
 * Mounts a tmpfs in the constructor, exhausts it on request and unmounts it in the destructor,
 * with m_mounted deciding whether there is anything to undo.
 */
#include "support/ScratchVolume.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

ScratchVolume::ScratchVolume(const QString &folder, const QString &options) : m_path(folder)
{
    QDir().mkpath(folder);
    if (::geteuid() != 0)
        return;
    // "size=64k" becomes "size=64k,mode=0755"; a failed mount leaves m_mounted false.
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        QFile::encodeName(options + QStringLiteral(",mode=0755")).constData())
                == 0;
}

ScratchVolume::~ScratchVolume()
{
    // A detaching unmount succeeds even while a file on the volume is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

void ScratchVolume::fill(bool fillBlocks) const
{
    static const QByteArray block(4096, 'x');
    // Block mode grows one file until a write fails; inode mode creates empty files.
    for (int i = 0; i < 100000; ++i) {
        const QByteArray name = QFile::encodeName(m_path + QStringLiteral("/filler-%1").arg(i));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return;   // no inode left
        while (fillBlocks && ::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        ::close(fd);
        if (fillBlocks)
            return;
    }
}
