// Started by the desktop tests: prints the screen size the desktop reports,
// as WIDTHxHEIGHT, so that a test can check a screen set up through the
// environment (QT_QPA_PLATFORM=offscreen:configfile=...).

#include "platform/automation/AutomationPort.h"
#include "platform/desktop/QtDesktop.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const platform::AutomationState automation;
    const QSize size = platform::createDesktop(automation)->screenSize();
    std::printf("%dx%d\n", size.width(), size.height());
    return 0;
}
