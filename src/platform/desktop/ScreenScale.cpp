#include "platform/desktop/ScreenScale.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace platform {

namespace {

constexpr int DesignHeight = 1024; // a screen this high shows the layouts at their size
constexpr double Step = 0.25;

} // namespace

double screenScale(QSize devicePixels)
{
    if (devicePixels.height() < DesignHeight)
        return 1.0;
    return std::floor(double(devicePixels.height()) / DesignHeight / Step) * Step;
}

void runScaledToTheScreen(char** argv)
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A desktop that already scales its windows (a device pixel ratio
    // above 1) has done part of the work.
    const double ratio = screen->devicePixelRatio();
    const double factor = screenScale((QSizeF(screen->size()) * ratio).toSize()) / ratio;
    if (std::abs(factor - 1.0) < 0.01)
        return;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 6));
#ifdef Q_OS_UNIX
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    execv(program.constData(), argv);
#endif
    // Not started again: this run stays unscaled, and so do the programs it starts.
    qunsetenv("QT_SCALE_FACTOR");
}

} // namespace platform
