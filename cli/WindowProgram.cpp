/*
 * Finds the window program relative to this executable and replaces the current process with it,
 * passing the arguments on unchanged.
 */
#include "cli/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Beside this program in a build folder; in the libexec folder when installed.
std::string windowProgramPath()
{
    char self[PATH_MAX];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return {};
    std::string dir(self, std::size_t(length));
    dir.erase(dir.rfind('/'));
    const std::string beside = dir + "/pelorin-window";
    if (::access(beside.c_str(), X_OK) == 0)
        return beside;
    return dir + "/" PELORIN_BIN_TO_LIBEXEC "/pelorin-window";
}

} // namespace

int CommandLine::startWindowProgram(char **argv)
{
    const std::string path = windowProgramPath();
    // On success execv does not return; reaching the message means the start failed.
    if (!path.empty())
        ::execv(path.c_str(), argv);
    std::fprintf(stderr, "pelorin: cannot start the window program %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
}
