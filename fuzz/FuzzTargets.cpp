/*
 * Holds the table that pairs each reader's name with its entry, and the check that ends the
 * process when a reader breaks a promise.
 */
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

std::span<const Target> targets()
{
    static constexpr Target all[] = {
        {"receiver_stream", receiverStream},
        {"corner_file", cornerFile},
        {"bmp_header", bmpHeader},
        {"bmp_decode", bmpDecode},
        {"settings_record", settingsRecord},
        {"map_index", mapIndex},
        {"route_log", routeLog},
        {"track_file", trackFile},
        {"gpx", gpx},
        {"automation_command", automationCommand},
        {"calibration_import", calibrationImport},
    };
    // The span only points at the table, which stays valid after the return because it is static.
    return all;
}

void require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

} // namespace fuzz
