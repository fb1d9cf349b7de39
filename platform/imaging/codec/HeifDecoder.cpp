#include "platform/imaging/codec/HeifDecoder.h"

#include "platform/imaging/ImageLimits.h"

#include <QFile>
#include <libheif/heif.h>

#include <memory>
#include <vector>

namespace imaging::heif {

namespace {

struct ContextDeleter {
    void operator()(heif_context *c) const { heif_context_free(c); }
};
struct HandleDeleter {
    void operator()(heif_image_handle *h) const { heif_image_handle_release(h); }
};
struct ImageDeleter {
    void operator()(heif_image *i) const { heif_image_release(i); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;
using Image = std::unique_ptr<heif_image, ImageDeleter>;

Context newContext()
{
    Context ctx(heif_context_alloc());
    if (ctx)
        heif_context_set_maximum_image_size_limit(ctx.get(), kMaxSide);
    return ctx;
}

Handle primary(heif_context *ctx)
{
    heif_image_handle *h = nullptr;
    if (heif_context_get_primary_image_handle(ctx, &h).code != heif_error_Ok)
        return {};
    return Handle(h);
}

// libheif reports sizes with rotation already applied.
QSize handleSize(const heif_image_handle *h)
{
    return QSize(heif_image_handle_get_width(h), heif_image_handle_get_height(h));
}

QByteArray colourProfile(const heif_image_handle *h)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(h);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    const size_t size = heif_image_handle_get_raw_color_profile_size(h);
    if (size == 0 || size > (4u << 20))
        return {};
    QByteArray icc(qsizetype(size), Qt::Uninitialized);
    if (heif_image_handle_get_raw_color_profile(h, icc.data()).code != heif_error_Ok)
        return {};
    return icc;
}

} // namespace

std::optional<ImageHeader> readHeader(const QString &path)
{
    Context ctx = newContext();
    if (!ctx)
        return std::nullopt;
    const QByteArray local = QFile::encodeName(path);
    if (heif_context_read_from_file(ctx.get(), local.constData(), nullptr).code != heif_error_Ok)
        return std::nullopt;
    Handle h = primary(ctx.get());
    if (!h)
        return std::nullopt;
    ImageHeader header;
    header.size = handleSize(h.get());
    header.orientation = 1;
    header.format = "heif";
    if (header.size.isEmpty())
        return std::nullopt;
    return header;
}

DecodedImage decode(QByteArrayView bytes, QSize atLeast)
{
    DecodedImage result;
    if (!libraryAvailable()) {
        result.failure = DecodeFailure::Unsupported;
        return result;
    }
    Context ctx = newContext();
    if (!ctx) {
        result.failure = DecodeFailure::TooLarge;
        return result;
    }
    if (heif_context_read_from_memory_without_copy(ctx.get(), bytes.data(), size_t(bytes.size()), nullptr).code
        != heif_error_Ok) {
        result.failure = DecodeFailure::Damaged;
        return result;
    }
    Handle h = primary(ctx.get());
    if (!h) {
        result.failure = DecodeFailure::Damaged;
        return result;
    }
    result.fullSize = handleSize(h.get());
    if (result.fullSize.isEmpty()) {
        result.failure = DecodeFailure::Damaged;
        return result;
    }
    if (exceedsLimits(result.fullSize)) {
        result.failure = DecodeFailure::TooLarge;
        return result;
    }
    result.iccProfile = colourProfile(h.get());

    // The smallest embedded thumbnail that still covers the request saves decoding the grid.
    Handle chosen;
    if (atLeast.isValid()) {
        const int n = heif_image_handle_get_number_of_thumbnails(h.get());
        if (n > 0 && n < 64) {
            std::vector<heif_item_id> ids(static_cast<size_t>(n));
            heif_image_handle_get_list_of_thumbnail_IDs(h.get(), ids.data(), n);
            for (heif_item_id id : ids) {
                heif_image_handle *t = nullptr;
                if (heif_image_handle_get_thumbnail(h.get(), id, &t).code != heif_error_Ok)
                    continue;
                Handle thumb(t);
                const QSize s = handleSize(thumb.get());
                if (s.width() >= atLeast.width() && s.height() >= atLeast.height()
                    && (!chosen || s.width() < heif_image_handle_get_width(chosen.get())))
                    chosen = std::move(thumb);
            }
        }
    }
    heif_image_handle *source = chosen ? chosen.get() : h.get();
    const bool alpha = heif_image_handle_has_alpha_channel(source);

    heif_decoding_options *options = heif_decoding_options_alloc();
    heif_image *decoded = nullptr;
    const heif_error err = heif_decode_image(source, &decoded, heif_colorspace_RGB,
                                             alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                             options);
    heif_decoding_options_free(options);
    Image image(decoded);
    if (err.code != heif_error_Ok || !image) {
        result.failure = err.code == heif_error_Memory_allocation_error ? DecodeFailure::TooLarge
                                                                         : DecodeFailure::Damaged;
        return result;
    }
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int w = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int hgt = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!pixels || w <= 0 || hgt <= 0) {
        result.failure = DecodeFailure::Damaged;
        return result;
    }
    if (alpha) {
        QImage rgba(pixels, w, hgt, stride, QImage::Format_RGBA8888);
        QImage out(w, hgt, QImage::Format_RGB888);
        if (out.isNull()) {
            result.failure = DecodeFailure::TooLarge;
            return result;
        }
        out.fill(Qt::white);
        for (int y = 0; y < hgt; ++y) {
            const uint8_t *s = rgba.constScanLine(y);
            uint8_t *d = out.scanLine(y);
            for (int x = 0; x < w; ++x, s += 4, d += 3) {
                const int a = s[3];
                for (int c = 0; c < 3; ++c)
                    d[c] = uint8_t((s[c] * a + 255 * (255 - a) + 127) / 255);
            }
        }
        result.image = std::move(out);
    } else {
        // Hand the decoded pixels to QImage without a copy; the image frees them.
        heif_image *raw = image.release();
        result.image = QImage(pixels, w, hgt, stride, QImage::Format_RGB888,
                              [](void *p) { heif_image_release(static_cast<heif_image *>(p)); }, raw);
    }
    return result;
}

} // namespace imaging::heif
