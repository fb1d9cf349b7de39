#include "platform/imaging/PixelCodecs.h"

#include "platform/imaging/InstalledFile.h"

#include <atomic>
#include <dlfcn.h>
#include <unistd.h>

namespace imaging {

namespace {

std::atomic<const PixelCodecs *> installed{nullptr};

const PixelCodecs *openModule()
{
    // By absolute path only, as for the HEIF module; RTLD_LOCAL keeps the engine copy inside it
    // to itself. Once open it stays loaded.
    const std::string path = installedFile(PELORIN_PICTURES_MODULE_FILE);
    if (path.empty() || ::access(path.c_str(), R_OK) != 0)
        return nullptr;
    void *library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    const auto entry = reinterpret_cast<PicturesModuleEntry>(::dlsym(library, PELORIN_PICTURES_MODULE_ENTRY));
    return entry ? entry(kPixelCodecsVersion) : nullptr;
}

} // namespace

void installPixelCodecs(const PixelCodecs *codecs)
{
    installed.store(codecs);
}

const PixelCodecs *pixelCodecs()
{
    if (const PixelCodecs *codecs = installed.load())
        return codecs;
    static const PixelCodecs *const module = openModule();
    return module;
}

} // namespace imaging
