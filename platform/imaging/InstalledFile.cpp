/*
 * Builds a shipped file's absolute path from the running program's own folder; the libexec path is
 * returned without checking that the file exists.
 */
#include "platform/imaging/InstalledFile.h"

#include <climits>
#include <unistd.h>

namespace imaging {

std::string installedFile(const std::string &name)
{
    char self[PATH_MAX];
    // readlink does not terminate the text, so the length must be kept.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    std::string folder(self, size_t(length));
    folder.erase(folder.rfind('/'));
    const std::string beside = folder + "/" + name;
    if (::access(beside.c_str(), F_OK) == 0)
        return beside;
    return folder + "/" PELORIN_BIN_TO_LIBEXEC "/" + name;
}

} // namespace imaging
