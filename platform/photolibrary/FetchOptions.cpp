/*
 * Decides which assets a fetch keeps and in what order they come. One method filters a single
 * asset; the other compares two through their records, going down the sort keys until one differs.
 * The limit is only stored here; neither method applies it.
 */
#include "platform/photolibrary/FetchOptions.h"

#include "platform/photolibrary/AssetRecord.h"
#include "platform/photolibrary/LibraryAsset.h"

FetchOptions FetchOptions::imagesNewestFirst(int fetchLimit)
{
    FetchOptions options;
    options.sortDescriptors = {{SortDescriptor::Key::CreationDate, false}};
    options.mediaType = MediaType::Image;
    options.fetchLimit = fetchLimit;
    return options;
}

bool FetchOptions::matches(const LibraryAsset &asset) const
{
    return !asset.isNull() && (!mediaType || asset.mediaType() == *mediaType);
}

namespace {
// A photo without the date sorts as the oldest.
int compareDates(bool hasA, qint64 a, bool hasB, qint64 b)
{
    if (hasA != hasB)
        return hasA ? 1 : -1;
    if (!hasA || a == b)
        return 0;
    return a < b ? -1 : 1;
}
}

bool FetchOptions::lessThan(const LibraryAsset &a, const LibraryAsset &b) const
{
    const AssetRecord *ra = a.record();
    const AssetRecord *rb = b.record();
    // An asset without a record sorts before one that has it, and two without are equal, which
    // keeps the ordering strict.
    if (!ra || !rb)
        return ra == nullptr && rb != nullptr;
    auto keys = sortDescriptors;
    if (keys.isEmpty())
        keys.append({SortDescriptor::Key::CreationDate, true});
    for (const SortDescriptor &key : keys) {
        int order = key.key == SortDescriptor::Key::CreationDate
            ? compareDates(ra->hasCreationDate, ra->creationMSecs, rb->hasCreationDate, rb->creationMSecs)
            : compareDates(ra->hasModificationDate, ra->modificationMSecs, rb->hasModificationDate, rb->modificationMSecs);
        // With ascending false, an undated photo against a dated one gives -1, so it comes last.
        if (order != 0)
            return key.ascending ? order < 0 : order > 0;
    }
    return ra->identifier < rb->identifier;
}
