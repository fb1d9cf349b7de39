#include "platform/imaging/codec/heif/HeifModuleLoader.h"

#include "platform/imaging/InstalledFile.h"

#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

namespace imaging::heif {

namespace {

std::mutex pathMutex;
std::string chosenPath;

// Absolute paths only: the dynamic loader would otherwise search its library path for the name.
void *open()
{
    std::string path;
    {
        std::lock_guard lock(pathMutex);
        path = chosenPath;
    }
    // RTLD_NOW: a libheif without a function the module calls fails here, not in the middle of a
    // decode.
    if (!path.empty())
        return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const std::string installed = installedFile(PELORIN_HEIF_MODULE_FILE);
    if (!installed.empty() && ::access(installed.c_str(), R_OK) == 0)
        return ::dlopen(installed.c_str(), RTLD_NOW | RTLD_LOCAL);
    return nullptr;
}

} // namespace

const PelorinHeifModule *module()
{
    // A module once opened stays loaded: closing it again would gain nothing.
    static const PelorinHeifModule *const table = []() -> const PelorinHeifModule * {
        void *library = open();
        if (!library)
            return nullptr;
        const auto entry = reinterpret_cast<PelorinHeifModuleEntry>(::dlsym(library, PELORIN_HEIF_MODULE_ENTRY));
        return entry ? entry(PELORIN_HEIF_MODULE_VERSION) : nullptr;
    }();
    return table;
}

void setModulePath(std::string path)
{
    std::lock_guard lock(pathMutex);
    chosenPath = std::move(path);
}

} // namespace imaging::heif
