#include "navigator/night/NightSwitch.h"

#include "navigator/night/SunPosition.h"

namespace night {

bool NightSwitch::follow(const QDateTime& moment, double latitude, double longitude)
{
    const bool down = sunIsDown(moment, latitude, longitude);
    if (sunDown_ == down)
        return false; // no sunrise or sunset since: a choice by hand stands
    sunDown_ = down;
    const bool changes = night_ != down;
    night_ = down;
    return changes;
}

} // namespace night
