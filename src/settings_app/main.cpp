// kelvaro, the settings program: one window that edits the settings record
// and writes it when the program ends through STOP or a close asked by the
// system.

#include "settings_app/Form1.h"

#include "platform/EndRequest.h"
#include "platform/Platform.h"
#include "platform/automation/AutomationPort.h"
#include "platform/desktop/ScreenScale.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::runScaledToTheScreen(argv);
    platform::installPlatform(platform::createRealPlatform(QStringLiteral("kelvaro")));

    kelvaro::Form1 form(platform::platform());
    if (auto& port = platform::platform().port)
        port->setVarsProvider([&form] { return form.automationVars(); });
    platform::EndRequestWatcher endRequests;
    QObject::connect(&endRequests, &platform::EndRequestWatcher::endRequested, &form,
                     &kelvaro::Form1::endAskedBySystem);

    form.start();
    return app.exec();
}
