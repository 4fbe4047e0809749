// gpssim: a GPS receiver on a pseudo-terminal.
//
// Drives a route (the built-in demo route or a route file) or replays an NMEA
// log, at a chosen number of fixes a second, paced as a serial line of the
// chosen baud rate would carry it, or unpaced: each fix as soon as the
// reader has room for it, faster than real time and without losing any.
// The first line on standard output is the pseudo-terminal's device; with
// --com N it is also linked as <prefix>/dosdevices/comN until gpssim ends;
// with --gpsd as well, a gpsd reads the line and COMn names that gpsd.
// At the end it waits for the reader to take the line's last bytes.

#include "FixSource.h"
#include "GpsdRelay.h"
#include "NmeaLog.h"
#include "Options.h"
#include "Pacing.h"
#include "PseudoTerminal.h"
#include "Route.h"

#include "platform/files/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Returns the exit code instead of calling exit(), so that main's locals are still destroyed and a
// link or terminal already made is cleaned up.
int usageError(const QString& text)
{
    std::fprintf(stderr, "gpssim: %s\n(see gpssim --help)\n", qPrintable(text));
    return 2;
}

// Longest wait at the end for the reader to take the last bytes.
constexpr double DrainSeconds = 10;
// Longest wait after that for the reader to close the port.
constexpr double LingerSeconds = 10;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gpssim"));
    QString error;
    const std::optional<gpssim::Options> options =
        gpssim::readOptions(app.arguments(), QDateTime::currentDateTimeUtc(), &error);
    if (!options)
        return usageError(error);
    const gpssim::Options& o = *options;

    std::optional<gpssim::Route> route;
    std::vector<QByteArray> cycles;
    QString reason;
    if (o.source == gpssim::Options::Source::Log) {
        QFile f(o.sourceFile);
        if (!platform::openRegularFile(f, &reason))
            return usageError(QStringLiteral("cannot read %1: %2").arg(f.fileName(), reason));
        cycles = gpssim::logCycles(f.readAll());
        if (cycles.empty())
            return usageError(QStringLiteral("%1 holds no sentences").arg(f.fileName()));
    } else if (o.source == gpssim::Options::Source::RouteFile) {
        QFile f(o.sourceFile);
        if (!platform::openRegularFile(f, &reason))
            return usageError(QStringLiteral("cannot read %1: %2").arg(f.fileName(), reason));
        auto points = gpssim::parseRouteFile(f.readAll(), &error);
        if (!points)
            return usageError(QStringLiteral("%1: %2").arg(f.fileName(), error));
        route.emplace(std::move(*points));
    } else {
        route.emplace(gpssim::demoRoute());
    }
    if (o.printRoute) {
        std::fputs(gpssim::routeFileText(route->waypoints()).constData(), stdout);
        return 0;
    }

    std::unique_ptr<gpssim::FixSource> source;
    if (route) {
        gpssim::warn(QStringLiteral("driving %1 km in %2 min of route time")
                         .arg(route->lengthMetres() / 1000, 0, 'f', 1)
                         .arg(route->duration() / 60, 0, 'f', 1));
        source = std::make_unique<gpssim::RouteSource>(*route, o.firstFix, gpssim::routeStep(o.rate, o.speedup),
                                                       o.loop, o.gga, o.gsa, o.style);
    } else {
        source = std::make_unique<gpssim::LogSource>(std::move(cycles), o.loop);
    }

    // Handlers first: a stop that comes as soon as the port is announced
    // still removes the link.
    gpssim::installStopHandlers();
    gpssim::PseudoTerminal line;
    if (!line.open(&error))
        return usageError(error);
    std::printf("%s\n", qPrintable(line.device()));
    std::fflush(stdout);

    std::unique_ptr<gpssim::GpsdRelay> relay;
    QString linkTarget = line.device();
    if (o.gpsd) {
        relay = std::make_unique<gpssim::GpsdRelay>();
        if (!relay->start(line.device(), &error))
            return usageError(error);
        linkTarget = relay->name();
        std::printf("%s reads it (gpsd process %lld)\n", qPrintable(linkTarget), relay->processId());
        std::fflush(stdout);
    }

    std::unique_ptr<gpssim::ComLink> link;
    if (o.com) {
        link = std::make_unique<gpssim::ComLink>(
            QDir(o.prefix).absoluteFilePath(QStringLiteral("dosdevices/com%1").arg(*o.com)), linkTarget);
        if (!link->make(&error))
            return usageError(error);
        std::printf("linked as %s\n", qPrintable(link->path()));
        std::fflush(stdout);
    }

    // A receiver that is switched on when the port opens.
    if (o.wait)
        line.waitForReader();

    const gpssim::DriveLimits limits{o.fixes, o.duration};
    int code = 0;
    if (o.unpaced) {
        gpssim::UnpacedFeed feed(*source, limits, gpssim::monotonicNow());
        code = line.sendUnpaced(feed);
    } else {
        gpssim::PacedLine paced(*source, o.rate, o.baud, limits, gpssim::monotonicNow());
        line.sendPaced(paced, QStringLiteral("%1 baud cannot carry %2 fixes a second; fixes are left out")
                                  .arg(o.baud)
                                  .arg(o.rate));
    }
    line.waitUntilTaken(DrainSeconds, LingerSeconds);
    return code;
}
