#pragma once
// What a fetch asks for: the order, the media-type predicate and a limit.

#include "platform/photolibrary/LibraryTypes.h"

#include <QList>
#include <optional>

class LibraryAsset;

struct SortDescriptor
{
    enum class Key { CreationDate, ModificationDate };
    Key key = Key::CreationDate;
    bool ascending = true;
};

struct FetchOptions
{
    // Applied in order; photos equal on every key keep the order of their identifiers.
    // Without any, photos come oldest first. A photo without a date sorts as the oldest.
    QList<SortDescriptor> sortDescriptors;
    // The "mediaType = %d" predicate; none matches every photo.
    std::optional<MediaType> mediaType;
    // At most this many results; 0 means no limit.
    int fetchLimit = 0;

    // Images only, newest first: what every photo fetch of the application asks for.
    [[nodiscard]] static FetchOptions imagesNewestFirst(int fetchLimit = 0);

    [[nodiscard]] bool matches(const LibraryAsset &asset) const;
    // True when a comes before b in the requested order.
    [[nodiscard]] bool lessThan(const LibraryAsset &a, const LibraryAsset &b) const;
};
