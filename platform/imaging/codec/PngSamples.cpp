#include "platform/imaging/codec/PngSamples.h"

std::optional<QImage::Format> prepareEightBitSamples(png_structp png, png_infop info)
{
    const png_byte colorType = png_get_color_type(png, info);
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0 && colorType != PNG_COLOR_TYPE_PALETTE;
    png_set_expand(png);   // palette, low bit depths and tRNS to 8-bit channels
    png_set_scale_16(png);
    QImage::Format format = QImage::Format_Grayscale8;
    png_byte channels = 1;
    if (!grey || alpha) {
        format = alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
        channels = alpha ? 4 : 3;
        if (grey)
            png_set_gray_to_rgb(png);   // grey with alpha has no image format of its own
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_channels(png, info) != channels || png_get_bit_depth(png, info) != 8)
        return std::nullopt;
    return format;
}
