/*
 * Picks the device once, at creation; the system's outputs are listed only when silence was not
 * requested.
 */
#include "platform/wave/WaveDevice.h"

#include "platform/wave/QtWaveDevice.h"
#include "platform/wave/SilentWaveDevice.h"

#include <QMediaDevices>

namespace platform {

std::unique_ptr<WaveDevice> createWaveDevice(bool silentRequested)
{
    if (silentRequested || QMediaDevices::audioOutputs().isEmpty())
        return std::make_unique<SilentWaveDevice>();
    return std::make_unique<QtWaveDevice>();
}

} // namespace platform
