#pragma once
// HEIC, HEIF and AVIF through the HEIF module (heif/HeifModule.h), opened on the first HEIF file;
// libheif applies the container's rotation and mirroring.

#include "platform/imaging/ImageDecoder.h"

#include <QByteArrayView>

namespace imaging::heif {

// Whether the module and the libheif it needs could be loaded.
bool libraryAvailable();

// Whether libheif can decode a file that starts with `head`; false without the module.
bool canDecode(QByteArrayView head);

std::optional<ImageHeader> readHeader(const QString &path);
// Upright RGB888 (alpha flattened onto white), reduced through an embedded thumbnail when one
// still covers `atLeast`; an invalid `atLeast` means the whole picture. In the pictures library
// (HeifImageDecoding.cpp).
DecodedImage decode(QByteArrayView bytes, QSize atLeast);

// The EXIF block of a HEIF file as a bare TIFF structure, or empty.
QByteArray exifBlock(const QString &path);

} // namespace imaging::heif
