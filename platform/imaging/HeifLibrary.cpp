// libheif brings four video codecs with it, whose loading and symbol binding cost every process
// several milliseconds at start, while most runs never meet a HEIF file. So the library is
// opened on first use: the definitions below stand in for the ones Pelorin calls and forward
// to the library. Nothing links libheif itself.
//
// Without the library a HEIF file is simply not recognised, and no context can be made.

#include <libheif/heif.h>

#include <QtGlobal>
#include <dlfcn.h>

namespace {

// Null when the library cannot be opened. The result of the first attempt is kept for the life of
// the process, so a failure is not retried.
void *library()
{
    // The handle is never closed, which keeps the function pointers cached by the forwarders
    // valid. RTLD_NOW makes unresolved symbols fail here instead of at some later call, and
    // RTLD_LOCAL keeps the library's names out of the global symbol lookup.
    static void *const handle = ::dlopen("libheif.so.1", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// Function must be the exact pointer type of the named symbol, because the cast from dlsym's
// untyped result checks nothing.
template <typename Function>
Function resolve(const char *name)
{
    // Searching through the handle finds the library's own function, not the definition of the
    // same name in this file.
    void *symbol = library() ? ::dlsym(library(), name) : nullptr;
    // A missing library ends up here as well as a missing symbol, and qFatal ends the process.
    // Forwarders without a guard of their own therefore need the library to have opened.
    if (!symbol)
        qFatal("libheif.so.1 does not provide %s", name);
    return reinterpret_cast<Function>(symbol);
}

} // namespace

// Ends in an unfinished return so that the argument list written after the macro completes the
// call: PELORIN_HEIF(heif_context_free)(context) ends as return forward(context). The static is
// separate in each forwarder, so a symbol is looked up on that function's first call only. As it
// expands to two statements, it cannot be the body of an if without braces.
#define PELORIN_HEIF(name) static const auto forward = resolve<decltype(&::name)>(#name); return forward

heif_filetype_result heif_check_filetype(const uint8_t *data, int len)
{
    // This must come before the macro, whose lookup would end the process when there is no
    // library.
    if (!library())
        return heif_filetype_no;
    PELORIN_HEIF(heif_check_filetype)(data, len);
}

heif_context *heif_context_alloc(void)
{
    // The null result is how callers learn that HEIF is unavailable; they must stop there, as the
    // calls that take a context have no such check.
    if (!library())
        return nullptr;
    PELORIN_HEIF(heif_context_alloc)();
}

void heif_context_free(heif_context *context)
{
    // The lookup comes before the context is looked at, so without the library even a null context
    // ends the process.
    PELORIN_HEIF(heif_context_free)(context);
}

void heif_context_set_maximum_image_size_limit(heif_context *context, int maximumWidth)
{
    PELORIN_HEIF(heif_context_set_maximum_image_size_limit)(context, maximumWidth);
}

heif_error heif_context_read_from_file(heif_context *context, const char *filename, const heif_reading_options *options)
{
    PELORIN_HEIF(heif_context_read_from_file)(context, filename, options);
}

// The context keeps reading from mem after this returns, so the caller must keep those bytes alive
// and unchanged until the context is freed.
heif_error heif_context_read_from_memory_without_copy(heif_context *context, const void *mem, size_t size,
                                                      const heif_reading_options *options)
{
    PELORIN_HEIF(heif_context_read_from_memory_without_copy)(context, mem, size, options);
}

heif_error heif_context_get_primary_image_handle(heif_context *context, heif_image_handle **handle)
{
    PELORIN_HEIF(heif_context_get_primary_image_handle)(context, handle);
}

heif_error heif_decode_image(const heif_image_handle *handle, heif_image **image, heif_colorspace colorspace,
                             heif_chroma chroma, const heif_decoding_options *options)
{
    PELORIN_HEIF(heif_decode_image)(handle, image, colorspace, chroma, options);
}

// Unlike heif_context_alloc this has no guard, so it should be called only once a context has been
// made.
heif_decoding_options *heif_decoding_options_alloc()
{
    PELORIN_HEIF(heif_decoding_options_alloc)();
}

void heif_decoding_options_free(heif_decoding_options *options)
{
    PELORIN_HEIF(heif_decoding_options_free)(options);
}

int heif_image_get_width(const heif_image *image, heif_channel channel)
{
    PELORIN_HEIF(heif_image_get_width)(image, channel);
}

int heif_image_get_height(const heif_image *image, heif_channel channel)
{
    PELORIN_HEIF(heif_image_get_height)(image, channel);
}

const uint8_t *heif_image_get_plane_readonly(const heif_image *image, heif_channel channel, int *stride)
{
    PELORIN_HEIF(heif_image_get_plane_readonly)(image, channel, stride);
}

void heif_image_release(const heif_image *image)
{
    PELORIN_HEIF(heif_image_release)(image);
}

int heif_image_handle_get_width(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_get_width)(handle);
}

int heif_image_handle_get_height(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_get_height)(handle);
}

int heif_image_handle_has_alpha_channel(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_has_alpha_channel)(handle);
}

heif_color_profile_type heif_image_handle_get_color_profile_type(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_get_color_profile_type)(handle);
}

size_t heif_image_handle_get_raw_color_profile_size(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_get_raw_color_profile_size)(handle);
}

// Writes into the caller's buffer without being told its size; size it first with
// heif_image_handle_get_raw_color_profile_size.
heif_error heif_image_handle_get_raw_color_profile(const heif_image_handle *handle, void *data)
{
    PELORIN_HEIF(heif_image_handle_get_raw_color_profile)(handle, data);
}

int heif_image_handle_get_list_of_metadata_block_IDs(const heif_image_handle *handle, const char *type, heif_item_id *ids,
                                                    int count)
{
    PELORIN_HEIF(heif_image_handle_get_list_of_metadata_block_IDs)(handle, type, ids, count);
}

size_t heif_image_handle_get_metadata_size(const heif_image_handle *handle, heif_item_id id)
{
    PELORIN_HEIF(heif_image_handle_get_metadata_size)(handle, id);
}

// As with the colour profile, data must already have room for what
// heif_image_handle_get_metadata_size reports for the same id.
heif_error heif_image_handle_get_metadata(const heif_image_handle *handle, heif_item_id id, void *data)
{
    PELORIN_HEIF(heif_image_handle_get_metadata)(handle, id, data);
}

int heif_image_handle_get_number_of_thumbnails(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_get_number_of_thumbnails)(handle);
}

int heif_image_handle_get_list_of_thumbnail_IDs(const heif_image_handle *handle, heif_item_id *ids, int count)
{
    PELORIN_HEIF(heif_image_handle_get_list_of_thumbnail_IDs)(handle, ids, count);
}

// A thumbnail obtained here is a handle of its own, to be released separately from the main
// image's.
heif_error heif_image_handle_get_thumbnail(const heif_image_handle *handle, heif_item_id id, heif_image_handle **thumbnail)
{
    PELORIN_HEIF(heif_image_handle_get_thumbnail)(handle, id, thumbnail);
}

void heif_image_handle_release(const heif_image_handle *handle)
{
    PELORIN_HEIF(heif_image_handle_release)(handle);
}
