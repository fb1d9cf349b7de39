#pragma once
// A small file system of its own (tmpfs) mounted on a test's folder, for what only another
// volume or a full disk shows: per-volume Trash folders, no free block, no free inode. Mounting
// needs the super-user (as CI runs); elsewhere mounted() is false and the test skips.

#include <QString>

class ScratchVolume
{
public:
    // `options` as for mount -o tmpfs: "size=64k", "nr_inodes=16", …
    ScratchVolume(const QString &folder, const QString &options);
    ~ScratchVolume();
    ScratchVolume(const ScratchVolume &) = delete;
    ScratchVolume &operator=(const ScratchVolume &) = delete;

    [[nodiscard]] bool mounted() const { return m_mounted; }
    [[nodiscard]] const QString &path() const { return m_path; }

    // Writes files until the volume refuses: no block left (fillBlocks) or no inode left.
    void fill(bool fillBlocks) const;

private:
    QString m_path;
    bool m_mounted = false;
};
