#pragma once
// Anonymous memory for multi-megabyte buffers, backed by huge pages where the system offers
// them: a fresh 36 MB block then costs 18 page faults instead of 9,000, which on this kind of
// machine is the difference between a few and a few dozen milliseconds per photo.

#include <cstddef>

namespace imaging {

// Null when the system has no memory to give. Contents are zero.
// From 512 KB on, the mapping starts on a 2 MB boundary and is advised as huge pages.
void *mapLarge(size_t bytes);
// Bytes mapLarge has mapped in this process so far.
size_t largeBytesMapped();
// `bytes` as passed to mapLarge.
void unmapLarge(void *data, size_t bytes);
// Returns a page-aligned part of a mapping to the system; it reads as zero when touched again.
void releaseLarge(void *data, size_t bytes);

// Faults in a mapping's pages ahead of use (the kernel zeroes them), so another thread can pay
// for that while this one works. Depends on MADV_POPULATE_WRITE (Linux 5.14); does nothing on an
// older kernel.
void prefaultLarge(void *data, size_t bytes);

} // namespace imaging
