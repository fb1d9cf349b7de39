/*
 * Holds one process-wide AssetPictures pointer in an atomic, without owning it; null until install
 * is called.
 */
#include "core/assets/AssetPictures.h"

#include <atomic>

namespace {
std::atomic<AssetPictures *> installedPictures{nullptr};
}

void AssetPictures::install(AssetPictures *pictures)
{
    installedPictures.store(pictures);
}

AssetPictures *AssetPictures::installed()
{
    return installedPictures.load();
}
