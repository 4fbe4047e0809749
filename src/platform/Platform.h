#pragma once
// The platform layer as one set of services, so that nothing above
// src/platform/ includes a system header for them. A program installs the
// real set at start (createRealPlatform); tests install scripted services.

#include "platform/automation/AutomationPort.h"
#include "platform/automation/Journal.h"
#include "platform/clock/Clock.h"
#include "platform/desktop/Desktop.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/files/DosFileSystem.h"
#include "platform/keys/KeySender.h"
#include "platform/serial/SerialPort.h"
#include "platform/shell/Shell.h"
#include "platform/wave/WaveDevice.h"
#include "platform/windows/WindowDirectory.h"

#include <functional>
#include <memory>

namespace platform {

struct Platform {
    QString programName; // "orbelin", "kelvaro", ...
    Journal journal;
    AutomationState automation; // filled by the automation port
    std::unique_ptr<DosFileSystem> files;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<WaveDevice> wave;
    std::unique_ptr<WindowDirectory> windows;
    std::unique_ptr<KeySender> keys;
    std::unique_ptr<Shell> shell;
    std::function<std::unique_ptr<SerialPort>()> makeSerialPort;
    std::unique_ptr<AutomationPort> port; // only under TRAKON_AUTOMATION
};

// The installed platform; installing replaces the previous one.
Platform& platform();
bool hasPlatform();
void installPlatform(std::unique_ptr<Platform> services);
// Drops the installed platform (tests, program end).
void uninstallPlatform();

// The real services for a program, configured from the environment
// (TRAKON_PREFIX, TRAKON_AUTOMATION, TRAKON_CLOCK, TRAKON_AUDIO). Needs a
// QApplication.
std::unique_ptr<Platform> createRealPlatform(const QString& programName);

} // namespace platform
