// libheif brings four video codecs with it, whose loading and symbol binding cost every process
// several milliseconds at start, while most runs never meet a HEIF file. So the library is
// opened on first use: the definitions below stand in for the ones Pelorin calls and forward
// to the library. Nothing links libheif itself.
//
// The library counts as present only when it provides every function below, bound at once on
// first use: without it (or with an older one lacking one of them) a HEIF file is recognised
// but "not supported", every call answers as libheif does on failure, and nothing aborts.

#include "platform/imaging/codec/HeifDecoder.h"

#include <libheif/heif.h>

#include <dlfcn.h>

// The single list of forwarded functions: it generates both the table's slots and their binding. A
// new forwarder needs its name here as well, or its body does not compile for lack of the slot.
#define PELORIN_HEIF_FUNCTIONS(X) \
    X(heif_check_filetype) \
    X(heif_context_alloc) \
    X(heif_context_free) \
    X(heif_context_set_maximum_image_size_limit) \
    X(heif_context_read_from_file) \
    X(heif_context_read_from_memory_without_copy) \
    X(heif_context_get_primary_image_handle) \
    X(heif_decode_image) \
    X(heif_decoding_options_alloc) \
    X(heif_decoding_options_free) \
    X(heif_image_get_width) \
    X(heif_image_get_height) \
    X(heif_image_get_plane_readonly) \
    X(heif_image_release) \
    X(heif_image_handle_get_width) \
    X(heif_image_handle_get_height) \
    X(heif_image_handle_has_alpha_channel) \
    X(heif_image_handle_get_color_profile_type) \
    X(heif_image_handle_get_raw_color_profile_size) \
    X(heif_image_handle_get_raw_color_profile) \
    X(heif_image_handle_get_list_of_metadata_block_IDs) \
    X(heif_image_handle_get_metadata_size) \
    X(heif_image_handle_get_metadata) \
    X(heif_image_handle_get_number_of_thumbnails) \
    X(heif_image_handle_get_list_of_thumbnail_IDs) \
    X(heif_image_handle_get_thumbnail) \
    X(heif_image_handle_release)

namespace {

// One pointer per listed name, typed from libheif's own declaration, so a forwarder whose
// arguments do not fit fails at compile time.
struct Functions {
#define PELORIN_HEIF_SLOT(name) decltype(&::name) name = nullptr;
    PELORIN_HEIF_FUNCTIONS(PELORIN_HEIF_SLOT)
#undef PELORIN_HEIF_SLOT
};

// Looks up every name and accepts the table only if all were found; a single miss discards the
// whole library, so no caller can meet a null slot. The table is static, so the returned pointer
// stays valid for the life of the process.
const Functions *bind(void *library)
{
    static Functions table;
    bool complete = true;
// The search starts from the opened library's handle, so it finds the library's function and not
// the forwarder of the same name below, which would call itself.
#define PELORIN_HEIF_BIND(name)                                              \
    table.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name)); \
    complete = complete && table.name != nullptr;
    PELORIN_HEIF_FUNCTIONS(PELORIN_HEIF_BIND)
#undef PELORIN_HEIF_BIND
    return complete ? &table : nullptr;
}

// Null when the library is missing or incomplete. A library that was opened stays loaded:
// closing it again would gain nothing.
const Functions *functions()
{
    // A static local is initialised once, even when several threads arrive together. A failure is
    // remembered too: a library installed later is only noticed by a new process.
    static const Functions *const table = [] () -> const Functions * {
        // RTLD_NOW resolves the library's symbols here, so one that cannot be resolved makes the
        // open fail instead of ending the process at a later call. RTLD_LOCAL keeps its names from
        // serving libraries loaded afterwards.
        void *library = ::dlopen("libheif.so.1", RTLD_NOW | RTLD_LOCAL);
        return library ? bind(library) : nullptr;
    }();
    return table;
}

// The message is a string literal, so the error can be copied freely and nobody has to free it.
heif_error unavailable()
{
    return {heif_error_Unsupported_feature, heif_suberror_Unspecified, "libheif is not available"};
}

} // namespace

// Not a cheap query the first time: it opens and binds the library if nothing has done so yet.
bool imaging::heif::libraryAvailable()
{
    return functions() != nullptr;
}

// Forms the whole body of a forwarder. It ends at the function pointer, so the argument list
// written after the macro completes the call: with (data, len) behind it, the last line reads
// return heif->heif_check_filetype(data, len). Void functions pass an empty fallback, which leaves
// a plain return.
#define PELORIN_HEIF(name, fallback)          \
    const Functions *const heif = functions(); \
    if (!heif)                                 \
        return fallback;                       \
    return heif->name

heif_filetype_result heif_check_filetype(const uint8_t *data, int len)
{
    PELORIN_HEIF(heif_check_filetype, heif_filetype_no)(data, len);
}

// Null without the library, so callers must check it before going on.
heif_context *heif_context_alloc(void)
{
    PELORIN_HEIF(heif_context_alloc, nullptr)();
}

// Whether the library is there never changes within a process, so a real context always reaches
// the real free; the fallback has nothing to release.
void heif_context_free(heif_context *context)
{
    PELORIN_HEIF(heif_context_free, )(context);
}

void heif_context_set_maximum_image_size_limit(heif_context *context, int maximumWidth)
{
    PELORIN_HEIF(heif_context_set_maximum_image_size_limit, )(context, maximumWidth);
}

heif_error heif_context_read_from_file(heif_context *context, const char *filename, const heif_reading_options *options)
{
    PELORIN_HEIF(heif_context_read_from_file, unavailable())(context, filename, options);
}

// The context keeps referring to mem, so the caller must keep that memory alive and unchanged
// while the context is in use.
heif_error heif_context_read_from_memory_without_copy(heif_context *context, const void *mem, size_t size,
                                                      const heif_reading_options *options)
{
    PELORIN_HEIF(heif_context_read_from_memory_without_copy, unavailable())(context, mem, size, options);
}

// On the fallback path handle is not written, so the error code must be checked before it is used.
// The same holds for the other functions here that return an error and fill an out parameter.
heif_error heif_context_get_primary_image_handle(heif_context *context, heif_image_handle **handle)
{
    PELORIN_HEIF(heif_context_get_primary_image_handle, unavailable())(context, handle);
}

heif_error heif_decode_image(const heif_image_handle *handle, heif_image **image, heif_colorspace colorspace,
                             heif_chroma chroma, const heif_decoding_options *options)
{
    PELORIN_HEIF(heif_decode_image, unavailable())(handle, image, colorspace, chroma, options);
}

heif_decoding_options *heif_decoding_options_alloc()
{
    PELORIN_HEIF(heif_decoding_options_alloc, nullptr)();
}

void heif_decoding_options_free(heif_decoding_options *options)
{
    PELORIN_HEIF(heif_decoding_options_free, )(options);
}

int heif_image_get_width(const heif_image *image, heif_channel channel)
{
    PELORIN_HEIF(heif_image_get_width, 0)(image, channel);
}

int heif_image_get_height(const heif_image *image, heif_channel channel)
{
    PELORIN_HEIF(heif_image_get_height, 0)(image, channel);
}

// The fallback leaves stride unwritten, so only a non-null plane makes it meaningful.
const uint8_t *heif_image_get_plane_readonly(const heif_image *image, heif_channel channel, int *stride)
{
    PELORIN_HEIF(heif_image_get_plane_readonly, nullptr)(image, channel, stride);
}

void heif_image_release(const heif_image *image)
{
    PELORIN_HEIF(heif_image_release, )(image);
}

int heif_image_handle_get_width(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_get_width, 0)(handle);
}

int heif_image_handle_get_height(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_get_height, 0)(handle);
}

// The fallback 0 reads as no alpha.
int heif_image_handle_has_alpha_channel(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_has_alpha_channel, 0)(handle);
}

heif_color_profile_type heif_image_handle_get_color_profile_type(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_get_color_profile_type, heif_color_profile_type_not_present)(handle);
}

size_t heif_image_handle_get_raw_color_profile_size(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_get_raw_color_profile_size, 0)(handle);
}

// data must have room for the size reported by the function above; nothing is written to it on the
// fallback path.
heif_error heif_image_handle_get_raw_color_profile(const heif_image_handle *handle, void *data)
{
    PELORIN_HEIF(heif_image_handle_get_raw_color_profile, unavailable())(handle, data);
}

// The fallback 0 means no blocks, and ids stays untouched, so a caller looping over the count
// reads none of it.
int heif_image_handle_get_list_of_metadata_block_IDs(const heif_image_handle *handle, const char *type, heif_item_id *ids,
                                                    int count)
{
    PELORIN_HEIF(heif_image_handle_get_list_of_metadata_block_IDs, 0)(handle, type, ids, count);
}

size_t heif_image_handle_get_metadata_size(const heif_image_handle *handle, heif_item_id id)
{
    PELORIN_HEIF(heif_image_handle_get_metadata_size, 0)(handle, id);
}

heif_error heif_image_handle_get_metadata(const heif_image_handle *handle, heif_item_id id, void *data)
{
    PELORIN_HEIF(heif_image_handle_get_metadata, unavailable())(handle, id, data);
}

// With 0 as the fallback, a caller finds no thumbnail to choose and is left with the main picture.
int heif_image_handle_get_number_of_thumbnails(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_get_number_of_thumbnails, 0)(handle);
}

int heif_image_handle_get_list_of_thumbnail_IDs(const heif_image_handle *handle, heif_item_id *ids, int count)
{
    PELORIN_HEIF(heif_image_handle_get_list_of_thumbnail_IDs, 0)(handle, ids, count);
}

heif_error heif_image_handle_get_thumbnail(const heif_image_handle *handle, heif_item_id id, heif_image_handle **thumbnail)
{
    PELORIN_HEIF(heif_image_handle_get_thumbnail, unavailable())(handle, id, thumbnail);
}

// Thumbnail handles are released here too, each separately from the primary one.
void heif_image_handle_release(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_release, )(handle);
}
