#pragma once
// The pictures library's pixel codecs (PixelCodecs.h): the programs that link the library install
// them, and the pictures module hands them to `pelorin`.

#include "platform/imaging/PixelCodecs.h"

namespace imaging {

const PixelCodecs &picturePixelCodecs();

} // namespace imaging
