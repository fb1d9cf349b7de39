#pragma once
// Copies a photo from cloud storage into the library: into a hidden temporary file next to the
// target, renamed to the target only when every byte arrived and is on disk. A cancel, a read
// error or a vanished source leaves nothing behind.

#include <QString>
#include <atomic>
#include <functional>

namespace FileDownload {

struct Result
{
    bool ok = false;
    QString error;
};

// progress is called on this thread with values from 0 to 1. A file already at `target` is
// never replaced: that is an error.
Result copy(const QString &source, const QString &target, const std::function<void(double)> &progress,
            const std::atomic<bool> &cancelled);

} // namespace FileDownload
