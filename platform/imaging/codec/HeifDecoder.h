#pragma once
// HEIC, HEIF and AVIF through libheif, which applies the container's rotation and mirroring.

#include "platform/imaging/ImageDecoder.h"

#include <QByteArrayView>

namespace imaging::heif {

// Whether libheif is installed with every function Pelorin calls (HeifLibrary.cpp).
bool libraryAvailable();

std::optional<ImageHeader> readHeader(const QString &path);
// Upright RGB888 (alpha flattened onto white), reduced through an embedded thumbnail when one
// still covers `atLeast`; an invalid `atLeast` means the whole picture.
DecodedImage decode(QByteArrayView bytes, QSize atLeast);

} // namespace imaging::heif
