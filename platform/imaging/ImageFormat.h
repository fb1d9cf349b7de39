#pragma once
// Recognising an image container from its first bytes, never from the file name.

#include <QByteArray>

namespace imaging {

enum class ImageFormat { Unknown, Jpeg, Heif, Png, Gif, Bmp, Tiff, WebP };

ImageFormat sniffFormat(const QByteArray &head);
QByteArray formatName(ImageFormat format);

} // namespace imaging
