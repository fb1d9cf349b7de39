#pragma once
// Walks one folder tree and lists its photos, reading only the files the index does not know
// in their current size and modification time. Hidden entries, symbolic links (never followed)
// and names Qt cannot address again are skipped.

#include "platform/photolibrary/AssetRecord.h"
#include "platform/photolibrary/LibraryIndex.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct TreeScan
{
    std::vector<std::shared_ptr<AssetRecord>> photos;   // identifier not yet set
    std::vector<IndexEntry> index;                      // what to keep for next time
    int filesOpened = 0;
    int filesSkipped = 0;
    bool readable = false;     // the tree's top folder could be opened
    bool indexChanged = false;
};

namespace LibraryScanner {

TreeScan scan(const QString &treePath, const QHash<QString, IndexEntry> &previous);

} // namespace LibraryScanner
