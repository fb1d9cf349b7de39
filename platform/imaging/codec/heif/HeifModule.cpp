// The HEIF module: libheif behind the table of HeifModule.h. Built as a loadable module of its
// own, so that only a process that meets a HEIF file loads libheif and the four video codecs
// it links. Every libheif error comes back as a status; nothing here throws or aborts.

#include "platform/imaging/codec/heif/HeifModule.h"

#include <libheif/heif.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// The unique_ptr aliases below run these deleters, so each early return frees whatever libheif
// objects exist by then; unique_ptr never calls a deleter on null.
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

// What a picture or a block of bytes handed out keeps alive.
struct Owner {
    // decode() hands out a pointer straight into this image's plane, so it must live as long as
    // the picture is in use.
    Image image;
    // Holds the colour profile for decode() and the whole Exif block for readExif(). The caller
    // gets pointers into it, so it must not be resized once they are handed out.
    std::vector<uint8_t> bytes;
};

// Null when the context cannot be allocated; callers must test for that before use.
Context newContext(int maxSide)
{
    Context ctx(heif_context_alloc());
    if (ctx)
        heif_context_set_maximum_image_size_limit(ctx.get(), maxSide);
    return ctx;
}

Handle primary(heif_context *ctx)
{
    heif_image_handle *h = nullptr;
    if (heif_context_get_primary_image_handle(ctx, &h).code != heif_error_Ok)
        return {};
    return Handle(h);
}

// Sizes come with the container's rotation already applied.
int widthOf(const heif_image_handle *h)
{
    return heif_image_handle_get_width(h);
}

int heightOf(const heif_image_handle *h)
{
    return heif_image_handle_get_height(h);
}

// Only ICC profiles are returned. Any other kind, or a failed read, gives an empty vector, which
// decode() passes on as no profile instead of failing the picture.
std::vector<uint8_t> colourProfile(const heif_image_handle *h)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(h);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    const size_t size = heif_image_handle_get_raw_color_profile_size(h);
    // Over 4,194,304 bytes the profile is dropped before any buffer is made for it.
    if (size == 0 || size > (4u << 20))
        return {};
    std::vector<uint8_t> icc(size);
    if (heif_image_handle_get_raw_color_profile(h, icc.data()).code != heif_error_Ok)
        return {};
    return icc;
}

// The smallest embedded thumbnail that still covers the request; saves decoding the grid.
Handle coveringThumbnail(const heif_image_handle *h, int atLeastWidth, int atLeastHeight)
{
    Handle chosen;
    const int n = heif_image_handle_get_number_of_thumbnails(h);
    // A count of 64 or more is treated like none, and decode() then falls back to the primary
    // picture.
    if (n <= 0 || n >= 64)
        return chosen;
    std::vector<heif_item_id> ids(static_cast<size_t>(n));
    const int listed = heif_image_handle_get_list_of_thumbnail_IDs(h, ids.data(), n);
    // Goes by the number of IDs actually written, which may be below n.
    for (int i = 0; i < listed; ++i) {
        heif_image_handle *t = nullptr;
        if (heif_image_handle_get_thumbnail(h, ids[size_t(i)], &t).code != heif_error_Ok)
            continue;
        Handle thumb(t);
        // Both sides must cover the request, then the narrowest wins: for 300x200, out of 160x120,
        // 640x480 and 320x240 the last is chosen. Equal widths keep the earlier one.
        if (widthOf(thumb.get()) >= atLeastWidth && heightOf(thumb.get()) >= atLeastHeight
            && (!chosen || widthOf(thumb.get()) < widthOf(chosen.get())))
            chosen = std::move(thumb);
    }
    return chosen;
}

// The primary picture of the file at path, read into ctx (which it needs alive).
PelorinHeifStatus openPrimary(const Context &ctx, const char *path, Handle &h)
{
    // A null context means allocation failed, which is reported as too large and not as damage to
    // the file.
    if (!ctx)
        return PELORIN_HEIF_TOO_LARGE;
    if (heif_context_read_from_file(ctx.get(), path, nullptr).code != heif_error_Ok)
        return PELORIN_HEIF_DAMAGED;
    h = primary(ctx.get());
    return h ? PELORIN_HEIF_OK : PELORIN_HEIF_DAMAGED;
}

int canDecode(const uint8_t *head, size_t size)
{
    // Capping at 4096 also keeps the conversion from size_t to int in range.
    const int length = size > 4096 ? 4096 : int(size);
    return heif_check_filetype(head, length) == heif_filetype_yes_supported;
}

PelorinHeifStatus readSize(const char *path, const PelorinHeifLimits *limits, int *width, int *height)
{
    // Declared before the handle, so it is destroyed after it.
    Context ctx = newContext(limits->maxSide);
    Handle h;
    if (const PelorinHeifStatus status = openPrimary(ctx, path, h); status != PELORIN_HEIF_OK)
        return status;
    *width = widthOf(h.get());
    *height = heightOf(h.get());
    return PELORIN_HEIF_OK;
}

PelorinHeifStatus decode(const void *data, size_t size, const PelorinHeifLimits *limits, int atLeastWidth,
                         int atLeastHeight, PelorinHeifPicture *out)
{
    *out = PelorinHeifPicture{};
    Context ctx = newContext(limits->maxSide);
    if (!ctx)
        return PELORIN_HEIF_TOO_LARGE;
    // The context reads the caller's bytes in place, so they must stay valid and unchanged
    // throughout the call.
    if (heif_context_read_from_memory_without_copy(ctx.get(), data, size, nullptr).code != heif_error_Ok)
        return PELORIN_HEIF_DAMAGED;
    Handle h = primary(ctx.get());
    if (!h)
        return PELORIN_HEIF_DAMAGED;
    const int fullWidth = widthOf(h.get());
    const int fullHeight = heightOf(h.get());
    if (fullWidth <= 0 || fullHeight <= 0)
        return PELORIN_HEIF_DAMAGED;
    // Tested on the primary picture even if a thumbnail ends up decoded. The product needs 64
    // bits: 50,000 x 50,000 is 2.5 billion, past a 32-bit int.
    if (fullWidth > limits->maxSide || fullHeight > limits->maxSide
        || int64_t(fullWidth) * int64_t(fullHeight) > limits->maxPixels)
        return PELORIN_HEIF_TOO_LARGE;

    std::unique_ptr<Owner> owner(new (std::nothrow) Owner);
    if (!owner)
        return PELORIN_HEIF_TOO_LARGE;
    // Taken from the primary picture, also when a thumbnail supplies the pixels.
    owner->bytes = colourProfile(h.get());
    Handle thumbnail;
    // Zero or less on either side asks for the primary picture itself.
    if (atLeastWidth > 0 && atLeastHeight > 0)
        thumbnail = coveringThumbnail(h.get(), atLeastWidth, atLeastHeight);
    heif_image_handle *source = thumbnail ? thumbnail.get() : h.get();
    const bool alpha = heif_image_handle_has_alpha_channel(source);

    heif_decoding_options *options = heif_decoding_options_alloc();
    heif_image *decoded = nullptr;
    const heif_error err = heif_decode_image(source, &decoded, heif_colorspace_RGB,
                                             alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                                             options);
    heif_decoding_options_free(options);
    // Owned before the error is looked at, so it is freed on every path.
    owner->image.reset(decoded);
    if (err.code != heif_error_Ok || !owner->image)
        return err.code == heif_error_Memory_allocation_error ? PELORIN_HEIF_TOO_LARGE : PELORIN_HEIF_DAMAGED;
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(owner->image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(owner->image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(owner->image.get(), heif_channel_interleaved);
    // A row must hold all its samples: 100 RGBA pixels need a stride of at least 400.
    if (!pixels || width <= 0 || height <= 0 || stride < width * (alpha ? 4 : 3))
        return PELORIN_HEIF_DAMAGED;

    // Filled in only after the last check; on failure the caller sees the zeroed struct, with no
    // owner to release.
    out->pixels = pixels;
    out->width = width;
    out->height = height;
    out->stride = stride;
    out->hasAlpha = alpha;
    out->fullWidth = fullWidth;
    out->fullHeight = fullHeight;
    out->icc = owner->bytes.empty() ? nullptr : owner->bytes.data();
    out->iccSize = owner->bytes.size();
    // Ownership passes to the caller here; the pixels and profile stay valid until release() gets
    // this pointer.
    out->owner = owner.release();
    return PELORIN_HEIF_OK;
}

PelorinHeifStatus readExif(const char *path, PelorinHeifBytes *out)
{
    *out = PelorinHeifBytes{};
    Context ctx(heif_context_alloc());
    Handle h;
    if (const PelorinHeifStatus status = openPrimary(ctx, path, h); status != PELORIN_HEIF_OK)
        return status;
    heif_item_id id = 0;
    // At most one block is requested. A file without Exif is no error: the status is OK and the
    // output stays empty.
    if (heif_image_handle_get_list_of_metadata_block_IDs(h.get(), "Exif", &id, 1) != 1)
        return PELORIN_HEIF_OK;
    const size_t size = heif_image_handle_get_metadata_size(h.get(), id);
    // More than 4 bytes are needed for the offset read and for the subtraction of 4 below not to
    // wrap.
    if (size <= 4 || size >= 16 * 1024 * 1024)
        return PELORIN_HEIF_OK;
    std::unique_ptr<Owner> owner(new (std::nothrow) Owner);
    if (!owner)
        return PELORIN_HEIF_TOO_LARGE;
    owner->bytes.resize(size);
    if (heif_image_handle_get_metadata(h.get(), id, owner->bytes.data()).code != heif_error_Ok)
        return PELORIN_HEIF_DAMAGED;
    // A 4-byte offset to the TIFF header comes first.
    const uint8_t *raw = owner->bytes.data();
    const uint32_t offset = uint32_t(raw[0]) << 24 | uint32_t(raw[1]) << 16 | uint32_t(raw[2]) << 8 | raw[3];
    // With size 100 and offset 6, the data starts at byte 10 and runs for 90 bytes; an offset of
    // 96 or more leaves nothing.
    if (offset >= size - 4)
        return PELORIN_HEIF_OK;
    out->data = raw + 4 + offset;
    out->size = size - 4 - offset;
    out->owner = owner.release();
    return PELORIN_HEIF_OK;
}

void release(void *owner)
{
    delete static_cast<Owner *>(owner);
}

// Initialised by position, so the order must match the struct's fields.
constexpr PelorinHeifModule module = {PELORIN_HEIF_MODULE_VERSION, canDecode, readSize, decode, readExif, release};

} // namespace

// C linkage and default visibility let a loader find this by its plain name. A caller built for a
// different table version gets null and not a mismatched layout.
extern "C" __attribute__((visibility("default"))) const PelorinHeifModule *pelorin_heif_module(int version)
{
    return version == PELORIN_HEIF_MODULE_VERSION ? &module : nullptr;
}
