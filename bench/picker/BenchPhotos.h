#pragma once
// The benchmark libraries, made once and kept between runs (under PELORIN_BENCH_DIR, default
// bench/out/picker): 10,000 small photos in folders, one of them holding 1,000; and nine
// 12-megapixel camera-like photos.

#include <QImage>
#include <QString>

class QTemporaryDir;

namespace BenchPhotos {

inline constexpr int libraryPhotos = 10000;
inline constexpr int bigAlbumPhotos = 1000;
inline constexpr int folderPhotos = 250;
inline constexpr char bigAlbumName[] = "Big album";

QString baseDirectory();
// Root of the 10,000-photo library; made when missing.
QString ensureLibrary();
// Root of the nine-photo library; made when missing.
QString ensureCameraPhotos();

// Smooth shapes with a little sensor-like noise: compresses like a camera photo.
QImage cameraLikeImage(QSize size, int seed);

// Points XDG_CACHE_HOME at the folder given with --cache, else at `fresh`. Called before the
// application object, which reads it.
void useCacheDirectory(int argc, char **argv, const QTemporaryDir &fresh);

}
