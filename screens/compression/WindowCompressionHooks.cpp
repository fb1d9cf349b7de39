/*
 * Keeps one application-wide callback and bundles it with a preference lookup for compression
 * models.
 */
#include "screens/compression/WindowCompressionHooks.h"

#include "platform/preferences/Preferences.h"

namespace {

std::function<void()> &runFinished()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void setWindowRunFinished(std::function<void()> hook)
{
    runFinished() = std::move(hook);
}

CompressionModelHooks windowCompressionHooks()
{
    // The preference is read at each call, so a changed setting reaches hooks already handed out.
    return CompressionModelHooks{
        runFinished(),
        [] { return Preferences::shared()->keepOriginalDate(); },
    };
}
