/*
 * Holds the one set of services of the process. It has to be installed before platform() is
 * called, which aborts otherwise; hasPlatform lets a caller ask first.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
std::unique_ptr<Platform>& installed()
{
    // Created at the first call, whatever the order of static initialisation.
    static std::unique_ptr<Platform> current;
    return current;
}
} // namespace

Platform& platform()
{
    if (!installed()) {
        std::fputs("platform layer used before it was installed\n", stderr);
        std::abort();
    }
    return *installed();
}

bool hasPlatform()
{
    return installed() != nullptr;
}

void installPlatform(std::unique_ptr<Platform> services)
{
    installed() = std::move(services);
}

void uninstallPlatform()
{
    installed().reset();
}

} // namespace platform
