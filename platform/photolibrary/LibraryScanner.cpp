/*
 * Turns a folder tree into photo records in three steps: a walk gathers files with an image
 * extension and their status, a parallel pass opens those whose size or modification time differs
 * from the previous index, and a final pass builds the records and the next index together. The
 * final pass follows the order of the walk, so the result does not depend on which thread finished
 * first. If the top folder cannot be opened, the scan returns at once with readable false and
 * empty lists.
 */
#include "platform/photolibrary/LibraryScanner.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/FileSystem.h"
#include "platform/photolibrary/ParallelLoop.h"
#include "platform/photolibrary/PhotoProbe.h"

#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Deeper trees are not photo libraries; this also bounds the open descriptors.
constexpr int depthLimit = 48;

// A file found by the walk. Before the final pass it is in one of three states: known points to
// its old index entry, probed says it was opened in this scan, or neither is set because it is
// empty.
struct Candidate
{
    QString relativePath;
    FileSystem::Status status;
    PhotoProbe probe;
    bool probed = false;
    // Points into the caller's previous index, which must stay unchanged until the scan returns.
    const IndexEntry *known = nullptr;
};

// Takes ownership of dirFd: closedir closes it on the normal path, and close does so when
// fdopendir fails. Each level keeps its directory open while its subfolders are walked, so open
// descriptors grow with depth.
void walk(int dirFd, const QString &prefix, int depth, std::vector<Candidate> &out, int &skipped)
{
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        const size_t length = std::strlen(name);
        if (name[0] == '.')
            continue;   // hidden, and "." and ".."
        if (!FileSystem::isAddressableName(name, length)) {
            ++skipped;
            continue;
        }
        if (entry->d_type == DT_LNK)
            continue;
        const QString relative = prefix + QString::fromUtf8(name, qsizetype(length));
        // Some file systems report DT_UNKNOWN instead of a type. Such an entry is first tried as a
        // folder; if that fails it goes on to the file checks, where its status decides.
        if (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN) {
            if (depth < depthLimit) {
                const int child = FileSystem::openFolder(::dirfd(dir), name).release();
                if (child >= 0) {
                    walk(child, relative + QLatin1Char('/'), depth + 1, out, skipped);
                    continue;
                }
            }
            if (entry->d_type == DT_DIR)
                continue;
        }
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)
            continue;
        if (!PhotoProbe::hasImageExtension(relative))
            continue;
        const auto status = FileSystem::status(::dirfd(dir), name);
        if (!status || status->kind != FileSystem::Status::Kind::File)
            continue;
        out.push_back(Candidate{relative, *status, {}, false, nullptr});
    }
    ::closedir(dir);
}

} // namespace

namespace LibraryScanner {

TreeScan scan(const QString &treePath, const QHash<QString, IndexEntry> &previous)
{
    TreeScan result;
    const QByteArray encodedRoot = QFile::encodeName(treePath);
    const int rootFd = FileSystem::openFolder(AT_FDCWD, encodedRoot.constData(), true).release();
    if (rootFd < 0)
        return result;
    result.readable = true;

    std::vector<Candidate> candidates;
    int skipped = 0;
    walk(rootFd, QString(), 0, candidates, skipped);

    // These pointers go into candidates, which must not grow from here on, since a reallocation
    // would leave them dangling.
    std::vector<Candidate *> toProbe;
    for (Candidate &c : candidates) {
        if (c.status.size == 0)
            continue;
        const auto it = previous.constFind(c.relativePath);
        if (it != previous.cend() && it->size == c.status.size && it->modificationNSecs == c.status.modificationNSecs)
            c.known = &*it;
        else
            toProbe.push_back(&c);
    }
    const QString base = treePath + QLatin1Char('/');
    // Scans run on pool threads too: a blocking map there would wait for pool work queued
    // behind the very jobs that are waiting for this scan.
    ParallelLoop::forEach(imaging::workThreads(), toProbe.size(), [&base, &toProbe](std::size_t i) {
        // Each index stands for a different candidate, so the threads write to separate objects
        // and need no lock.
        Candidate *c = toProbe[i];
        c->probe = PhotoProbe::read(base + c->relativePath);
        c->probed = true;
    });
    result.filesOpened = int(toProbe.size());
    result.indexChanged = !toProbe.empty();

    result.photos.reserve(candidates.size());
    result.index.reserve(candidates.size());
    for (const Candidate &c : candidates) {
        IndexEntry entry;
        if (c.known) {
            entry = *c.known;
        } else if (c.probed && c.probe.outcome != PhotoProbe::Outcome::Unreadable) {
            entry.relativePath = c.relativePath;
            entry.size = c.status.size;
            entry.modificationNSecs = c.status.modificationNSecs;
            entry.isPhoto = c.probe.outcome == PhotoProbe::Outcome::Photo;
            entry.pixelWidth = c.probe.pixelWidth;
            entry.pixelHeight = c.probe.pixelHeight;
            entry.orientation = c.probe.orientation;
            entry.format = c.probe.format;
            entry.hasOriginalDate = c.probe.originalDate.has_value();
            entry.originalDateMSecs = c.probe.originalDate ? c.probe.originalDate->toMSecsSinceEpoch() : 0;
        } else {
            ++skipped;   // empty or unreadable now: not remembered, looked at again next time
            continue;
        }
        result.index.push_back(entry);
        if (!entry.isPhoto) {
            ++skipped;
            continue;
        }
        auto record = std::make_shared<AssetRecord>();
        record->relativePath = entry.relativePath;
        record->mediaType = MediaType::Image;
        record->pixelWidth = entry.pixelWidth;
        record->pixelHeight = entry.pixelHeight;
        record->orientation = entry.orientation;
        record->format = entry.format;
        record->fileSize = c.status.size;
        record->hasModificationDate = true;
        // Nanoseconds to milliseconds: 1,500,000,000 becomes 1500.
        record->modificationMSecs = c.status.modificationNSecs / 1000000;
        record->hasCreationDate = true;
        if (entry.hasOriginalDate)
            record->creationMSecs = entry.originalDateMSecs;
        else if (c.status.birthMSecs)
            // A copy keeps the modification time but is born anew: the picture is as old as the
            // earlier of the two.
            record->creationMSecs = std::min(*c.status.birthMSecs, record->modificationMSecs);
        else
            record->creationMSecs = record->modificationMSecs;
        record->changeSecs = c.status.changeSecs;
        result.photos.push_back(std::move(record));
    }
    // A deleted file shows up as a smaller count. Comparing sizes is enough: when nothing was
    // probed, every entry here came from the previous index, so equal counts mean equal contents.
    if (result.index.size() != size_t(previous.size()))
        result.indexChanged = true;
    result.filesSkipped = skipped;
    return result;
}

} // namespace LibraryScanner
