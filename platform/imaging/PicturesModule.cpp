// The pictures module: the pictures library as `pelorin` opens it when a photo needs its pixel
// codecs (PixelCodecs.h). Only this entry is exported; the libraries inside stay its own.

#include "platform/imaging/PicturePixelCodecs.h"

extern "C" __attribute__((visibility("default"))) const imaging::PixelCodecs *pelorin_pictures_module(int version)
{
    return version == imaging::kPixelCodecsVersion ? &imaging::picturePixelCodecs() : nullptr;
}
