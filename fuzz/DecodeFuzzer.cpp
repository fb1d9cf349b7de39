// libFuzzer entry point over image decoding and the whole recompression of one photo's bytes.

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/PicturePixelCodecs.h"
#include "platform/imaging/Recompressor.h"
#include "platform/imaging/codec/JpegEncoder.h"
#include "platform/imaging/codec/heif/HeifModuleLoader.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt finds its image-format plugins through the application object.
    static QCoreApplication app(*argc, *argv);
    // The fuzz programs live away from the build's HEIF module.
    imaging::heif::setModulePath(PELORIN_HEIF_MODULE);
    // The fuzz build compiles the imaging sources alone, without the pictures library's installer;
    // recompressing other formats goes through these codecs.
    imaging::installPixelCodecs(&imaging::picturePixelCodecs());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    imaging::decodeCovering(bytes, QSize());
    imaging::decodeCovering(bytes, QSize(48, 48));
    imaging::recompress(bytes, 0.5, imaging::JpegSettings::plain(0.8));
    imaging::recompress(bytes, 1.0, imaging::JpegSettings::shipped(0.8));
    return 0;
}
