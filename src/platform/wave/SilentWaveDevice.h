#pragma once
// The wave device of a machine without audio output (and of TRAKON_AUDIO=
// silent): it checks and "plays" files as the real one does and reports
// done(Successful) when the file's play time (sound bytes / bytes per
// second) has passed, by a single-shot timer.

#include "platform/wave/FileWaveDevice.h"

namespace platform {

class SilentWaveDevice : public FileWaveDevice {
    Q_OBJECT
public:
    using FileWaveDevice::FileWaveDevice;

protected:
    void startOutput() override;
    void stopOutput() override;
};

} // namespace platform
