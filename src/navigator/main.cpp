// orbelin, the navigator: the installation check and the settings record,
// then the main window, which greets and turns the idle radar until a map
// is loaded, and then serves the user's commands until the program ends.

#include "navigator/shell/window/Navigator.h"
#include "platform/EndRequest.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "platform/desktop/ScreenScale.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>

namespace {

// Under automation a start-up message is answered at once; the program then
// goes on serving the port this long, as the box would stand on the screen,
// so that the test can read it from the journal before the program ends.
constexpr int AnsweredMessageMs = 3000;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::runScaledToTheScreen(argv);
    platform::installPlatform(platform::createRealPlatform(QStringLiteral("orbelin")));
    platform::Platform& services = platform::platform();
    // Programs are started by bare name from the folder the navigator was
    // started in, as from its link in the installation folder.
    services.files->setCurrentDirectory(services.files->toDos(QDir::currentPath()));

    shell::Navigator navigator(services);
    if (services.port)
        services.port->setVarsProvider([&navigator] { return navigator.vars(); });
    // SIGTERM, SIGINT, SIGHUP or the session's end: the program ends as by
    // Escape, with the route log's unfinished block saved. So it does when
    // its display goes away and Qt ends it at once.
    platform::EndRequestWatcher endRequests;
    QObject::connect(&endRequests, &platform::EndRequestWatcher::endRequested, &navigator,
                     &shell::Navigator::endAskedBySystem);
    const platform::LastWordAtExit displayLost([&navigator] { navigator.saveBeforeAbruptEnd(); });
    if (!navigator.start()) {
        if (services.port) {
            const QDeadlineTimer shown(AnsweredMessageMs);
            while (!shown.hasExpired())
                platform::waitForEvents(int(shown.remainingTime()));
        }
        return 1;
    }
    navigator.showMainWindow();
    return app.exec();
}
