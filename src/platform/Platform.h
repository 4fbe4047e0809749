#pragma once
// The platform layer as one set of services, so that nothing above
// src/platform/ includes a system header for them. A program installs the
// real set at start (createRealPlatform); tests install scripted services.

#include "platform/AutomationPort.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/DosFileSystem.h"
#include "platform/Journal.h"
#include "platform/KeySender.h"
#include "platform/SerialPort.h"
#include "platform/Shell.h"
#include "platform/WaveDevice.h"
#include "platform/WindowDirectory.h"

#include <functional>
#include <memory>

namespace platform {

struct Platform {
    QString programName;                 // "orbelin", "kelvaro", ...
    Journal journal;
    AutomationState automation;          // filled by the automation port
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
