#pragma once
// How a process that codes photos sets up its memory allocator; each program calls this once
// at start, before any photo is coded.

namespace imaging {

// Fixes glibc malloc's mmap threshold at 4 MB. glibc otherwise raises the threshold to the size
// of each large block freed, up to 32 MB, so that the next blocks of that size (libheif's
// decoded planes, Qt's pictures of PNG and other photos: 18-36 MB at 12 megapixels) come from
// the heap, and from one heap per thread that decodes: a HEIC photo then peaks at 137-152 MB
// instead of 118 MB. With a fixed threshold they go back to the system when freed; the buffers
// worth keeping are kept by BufferPool, deliberately. Depends on glibc (mallopt); returns
// whether the allocator took the setting.
bool tuneProcessMemory();

} // namespace imaging
