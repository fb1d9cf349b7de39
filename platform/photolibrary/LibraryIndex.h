#pragma once
// What a scan learned about each file of one folder tree, kept between runs under the caches
// directory so a relaunch reopens only the files whose size or modification time changed.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

struct IndexEntry
{
    QString relativePath;
    qint64 size = 0;
    qint64 modificationNSecs = 0;
    bool isPhoto = false;
    qint32 pixelWidth = 0;
    qint32 pixelHeight = 0;
    qint32 orientation = 1;
    QByteArray format;
    bool hasOriginalDate = false;
    qint64 originalDateMSecs = 0;
};

namespace LibraryIndex {

// The index file for a folder tree, named after its absolute path.
QString filePath(const QString &indexDirectory, const QString &treePath);

// Empty when the file is missing, of another version or another tree, or damaged.
QHash<QString, IndexEntry> load(const QString &indexFile, const QString &treePath);

// Written to a temporary file and renamed, so a crash never leaves half an index.
bool save(const QString &indexFile, const QString &treePath, const std::vector<IndexEntry> &entries);

} // namespace LibraryIndex
