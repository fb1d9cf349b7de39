/*
 * Turns one mallopt call, which returns 1 on success, into a bool.
 */
#include "platform/imaging/ProcessMemory.h"

#include <malloc.h>

namespace imaging {

bool tuneProcessMemory()
{
    return mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024) == 1;
}

} // namespace imaging
