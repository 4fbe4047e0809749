// The real services of a program, chosen by the environment. Kept apart
// from Platform.cpp so that tests, which install scripted services, do not
// link every real one.

#include "platform/Platform.h"
#include "platform/clock/SystemClock.h"
#include "platform/desktop/QtDesktop.h"
#include "platform/keys/LocalKeySender.h"
#include "platform/serial/ComPort.h"
#include "platform/shell/ProcessShell.h"
#include "platform/windows/LocalWindowDirectory.h"

namespace platform {

std::unique_ptr<Platform> createRealPlatform(const QString& programName)
{
    auto services = std::make_unique<Platform>();
    services->programName = programName;
    const QString automationSocket = qEnvironmentVariable("TRAKON_AUTOMATION");
    const bool automated = !automationSocket.isEmpty();

    services->files = std::make_unique<DosFileSystem>(DosFileSystem::defaultPrefix());
    const QString prefix = services->files->prefix();
    services->clock = createClock();
    services->desktop = createDesktop(services->automation);
    services->dialogs = createDialogs(automated);
    services->wave = createWaveDevice(qEnvironmentVariable("TRAKON_AUDIO") == u"silent");
    services->windows = std::make_unique<LocalWindowDirectory>(prefix);
    services->keys = std::make_unique<LocalKeySender>(prefix);
    services->shell = createShell(*services->files, *services->clock, services->journal);
    services->makeSerialPort = serialPortMaker(prefix);
    if (automated)
        services->port =
            std::make_unique<AutomationPort>(automationSocket, services->journal, services->automation);
    else
        services->journal.stopRecording(); // nobody can take its events
    return services;
}

} // namespace platform
