// kelvaro, the settings program: one window that edits the settings record
// and writes it when the program ends through STOP or a close asked by the
// system. One copy an installation: two windows would each write the record
// they read, and the last to end would undo the other's changes.

#include "settings_app/Form1.h"

#include "platform/EndRequest.h"
#include "platform/Platform.h"
#include "platform/automation/AutomationPort.h"
#include "platform/desktop/ScreenScale.h"
#include "platform/files/DosFileSystem.h"
#include "platform/windows/SingleInstance.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::runScaledToTheScreen(argv);
    // After a restart at the screen's scale, so that the restarted program
    // is the one that holds the installation's one settings window.
    platform::SingleInstance instance(platform::DosFileSystem::defaultPrefix(), QStringLiteral("kelvaro"));
    QString reason;
    if (!instance.claim(&reason)) {
        std::fprintf(stderr, "kelvaro: %s\n", qPrintable(reason));
        return 0;
    }
    platform::installPlatform(platform::createRealPlatform(QStringLiteral("kelvaro")));

    kelvaro::Form1 form(platform::platform());
    instance.setWindow(&form);
    if (auto& port = platform::platform().port)
        port->setVarsProvider([&form] { return form.automationVars(); });
    platform::EndRequestWatcher endRequests;
    QObject::connect(&endRequests, &platform::EndRequestWatcher::endRequested, &form,
                     &kelvaro::Form1::endAskedBySystem);

    form.start();
    return app.exec();
}
