#pragma once
// What recompressing a photo will hold in memory, told from its header before anything decodes,
// so that photos coded side by side are admitted by what they really take (MemoryBudget.h): a
// JPEG that streams holds a few bands and its packed coefficients, about a byte a pixel, where a
// photo decoded whole holds its picture at four bytes a pixel and more.

#include "platform/imaging/codec/JpegEncoder.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace imaging {

// Bytes held at the peak by recompress(source, resize, settings): the file itself, what its
// decoding holds and what the encoder holds, each estimated from above. 0 when the photo will
// not decode at all (no header, or one the decoders turn away). HEIF's header is read from
// `path`.
qint64 recompressCost(QByteArrayView source, const QString &path, double resize, const JpegSettings &settings);

} // namespace imaging
