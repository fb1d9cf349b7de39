#pragma once
// What the HEIF module (pelorin_heif, the only code that links libheif) offers the engine, which
// opens it on the first HEIF file. One exported function hands out this table; the table is plain
// C so the module and the program agree on nothing but these declarations.

#include <stddef.h>
#include <stdint.h>

extern "C" {

// Raised whenever a declaration below changes; a module of another version is not used.
#define PELORIN_HEIF_MODULE_VERSION 1
#define PELORIN_HEIF_MODULE_ENTRY "pelorin_heif_module"

enum PelorinHeifStatus {
    PELORIN_HEIF_OK = 0,
    PELORIN_HEIF_DAMAGED = 1,     // not a readable HEIF file
    PELORIN_HEIF_TOO_LARGE = 2,   // past the limits, or out of memory
};

struct PelorinHeifLimits {
    int maxSide;
    int64_t maxPixels;
};

// Decoded pixels and what came with them, all owned by `owner` until release(owner).
struct PelorinHeifPicture {
    const uint8_t *pixels;   // interleaved 8-bit RGB, or RGBA (not premultiplied) when hasAlpha
    int width;
    int height;
    int stride;
    int hasAlpha;
    int fullWidth;           // the primary picture's size, rotation applied
    int fullHeight;
    const uint8_t *icc;      // the embedded ICC profile, or null
    size_t iccSize;
    void *owner;
};

// Bytes the module made (an EXIF block), owned by `owner` until release(owner).
struct PelorinHeifBytes {
    const uint8_t *data;
    size_t size;
    void *owner;
};

struct PelorinHeifModule {
    int version;
    // Whether libheif can decode a file starting with these bytes.
    int (*canDecode)(const uint8_t *head, size_t size);
    // The primary picture's size with rotation applied, read from the file's boxes.
    enum PelorinHeifStatus (*readSize)(const char *path, const struct PelorinHeifLimits *limits, int *width,
                                       int *height);
    // The primary picture upright, or its smallest embedded thumbnail that still covers
    // atLeastWidth x atLeastHeight (0 x 0: the whole picture).
    enum PelorinHeifStatus (*decode)(const void *data, size_t size, const struct PelorinHeifLimits *limits,
                                     int atLeastWidth, int atLeastHeight, struct PelorinHeifPicture *out);
    // The primary picture's EXIF block (a TIFF structure, libheif's offset word removed), or
    // empty when it has none.
    enum PelorinHeifStatus (*readExif)(const char *path, struct PelorinHeifBytes *out);
    void (*release)(void *owner);
};

// The module's one exported function: its table when it speaks `version`, else null.
typedef const struct PelorinHeifModule *(*PelorinHeifModuleEntry)(int version);
}
