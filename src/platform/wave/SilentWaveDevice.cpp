/*
 * Plays by time alone, handing both output hooks to the inherited timed completion.
 */
#include "platform/wave/SilentWaveDevice.h"

namespace platform {

void SilentWaveDevice::startOutput()
{
    startTimedCompletion();
}

void SilentWaveDevice::stopOutput()
{
    stopTimedCompletion();
}

} // namespace platform
