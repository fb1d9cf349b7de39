/*
 * Stores scan results as one binary file per folder tree and reads them back keyed by relative
 * path. Both directions use a stream pinned to the same format version, with magic number,
 * version, tree path and count ahead of the entries. Loading is all or nothing: on any mismatch or
 * short read the caller gets an empty index and scans as if for the first time.
 */
#include "platform/photolibrary/LibraryIndex.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/preferences/PrivateFiles.h"

namespace {
constexpr quint32 magic = 0x504C4958;   // "PLIX"
constexpr quint32 version = 1;
// Far beyond any real library; a count above it means a damaged file.
constexpr quint32 entryLimit = 20'000'000;
}

namespace LibraryIndex {

QString filePath(const QString &indexDirectory, const QString &treePath)
{
    // The hash gives a name of fixed length without slashes. Should two paths share one, load
    // still tells them apart by the tree path in the header.
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(treePath), QCryptographicHash::Md5).toHex();
    return indexDirectory + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".index");
}

QHash<QString, IndexEntry> load(const QString &indexFile, const QString &treePath)
{
    QFile file(indexFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 fileMagic = 0;
    quint32 fileVersion = 0;
    QString fileTree;
    quint32 count = 0;
    in >> fileMagic >> fileVersion >> fileTree >> count;
    // The count is checked before it sizes the hash below, so a damaged header cannot ask for room
    // for four billion entries.
    if (in.status() != QDataStream::Ok || fileMagic != magic || fileVersion != version || fileTree != treePath || count > entryLimit)
        return {};
    QHash<QString, IndexEntry> entries;
    entries.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        // The fields are read in exactly the order save writes them; changing that layout needs a
        // new version number.
        IndexEntry e;
        in >> e.relativePath >> e.size >> e.modificationNSecs >> e.isPhoto >> e.pixelWidth >> e.pixelHeight
            >> e.orientation >> e.format >> e.hasOriginalDate >> e.originalDateMSecs;
        if (in.status() != QDataStream::Ok)
            return {};
        entries.insert(e.relativePath, std::move(e));
    }
    return entries;
}

bool save(const QString &indexFile, const QString &treePath, const std::vector<IndexEntry> &entries)
{
    // It lists every photo's path, private albums included: for the user alone.
    if (!PrivateFiles::makeFolder(QFileInfo(indexFile).absolutePath()))
        return false;
    QSaveFile file(indexFile);
    if (!file.open(QIODevice::WriteOnly) || !PrivateFiles::restrict(file.handle()))
        return false;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out << magic << version << treePath << quint32(entries.size());
    for (const IndexEntry &e : entries) {
        out << e.relativePath << e.size << e.modificationNSecs << e.isPhoto << e.pixelWidth << e.pixelHeight
            << e.orientation << e.format << e.hasOriginalDate << e.originalDateMSecs;
    }
    if (out.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace LibraryIndex
