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
#include "Pacing.h"
#include "PseudoTerminal.h"
#include "Route.h"

#include "platform/files/DosFileSystem.h"
#include "platform/files/RegularFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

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

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A GPS receiver on a pseudo-terminal. Drives the demo route (default), a route file or\n"
        "replays an NMEA log, paced at the baud rate. Prints the pseudo-terminal on its first\n"
        "line. Route file: one waypoint a line, \"latitude longitude speed(km/h) [stop(s)]\".\n"
        "Ends at the end of the route or log (unless --loop), after --fixes or --duration, or\n"
        "on SIGINT or SIGTERM, and then removes its COM link. At the end the line stays open\n"
        "until the reader has taken every byte and closed the port (at most 10 s each), so that\n"
        "a reader still handling what it took loses nothing to the hang-up."));
    parser.addHelpOption();
    const QCommandLineOption demoRoute(
        QStringLiteral("demo-route"),
        QStringLiteral("drive the built-in route across the demo maps (default)"));
    const QCommandLineOption routeFile(QStringLiteral("route"), QStringLiteral("drive the route of FILE"),
                                       QStringLiteral("FILE"));
    const QCommandLineOption logFile(QStringLiteral("log"),
                                     QStringLiteral("replay the NMEA log FILE, lines ended CR LF"),
                                     QStringLiteral("FILE"));
    const QCommandLineOption printRoute(
        QStringLiteral("print-route"),
        QStringLiteral("print the route's waypoints as a route file and stop"));
    const QCommandLineOption rate(QStringLiteral("rate"), QStringLiteral("fixes a second (default 1)"),
                                  QStringLiteral("R"), QStringLiteral("1"));
    const QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("line speed (default 4800)"),
                                  QStringLiteral("B"), QStringLiteral("4800"));
    const QCommandLineOption speedup(QStringLiteral("speedup"),
                                     QStringLiteral("route seconds driven per real second (default 1)"),
                                     QStringLiteral("F"), QStringLiteral("1"));
    const QCommandLineOption start(
        QStringLiteral("start"),
        QStringLiteral("UTC time of the first fix, YYYY-MM-DDTHH:MM:SS (default now)"),
        QStringLiteral("TIME"));
    const QCommandLineOption gga(QStringLiteral("gga"), QStringLiteral("send $GPGGA before each $GPRMC"));
    const QCommandLineOption gsa(QStringLiteral("gsa"), QStringLiteral("send $GPGSA before each $GPRMC"));
    const QCommandLineOption talker(QStringLiteral("talker"),
                                    QStringLiteral("talker of the sentences, GP (default) or GN, ..."),
                                    QStringLiteral("XX"), QStringLiteral("GP"));
    const QCommandLineOption minuteDecimals(QStringLiteral("minute-decimals"),
                                            QStringLiteral("decimals of the minutes, 1 to 8 (default 4)"),
                                            QStringLiteral("N"), QStringLiteral("4"));
    const QCommandLineOption timeDecimals(QStringLiteral("time-decimals"),
                                          QStringLiteral("decimals of the seconds, 0 to 3 (default 0)"),
                                          QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption unpadded(
        QStringLiteral("unpadded"),
        QStringLiteral("speed and course without leading zeros (22.4, not 022.4)"));
    const QCommandLineOption prefix(
        QStringLiteral("prefix"), QStringLiteral("installation folder (default $TRAKON_PREFIX or ~/.trakon)"),
        QStringLiteral("DIR"));
    const QCommandLineOption com(QStringLiteral("com"), QStringLiteral("link as <prefix>/dosdevices/comN"),
                                 QStringLiteral("N"));
    const QCommandLineOption gpsd(
        QStringLiteral("gpsd"),
        QStringLiteral("start gpsd on a free local port reading the line, and link --com N to it"));
    const QCommandLineOption fixes(QStringLiteral("fixes"), QStringLiteral("end after N fixes"),
                                   QStringLiteral("N"));
    const QCommandLineOption duration(QStringLiteral("duration"), QStringLiteral("end after S seconds"),
                                      QStringLiteral("S"));
    const QCommandLineOption wait(QStringLiteral("wait"),
                                  QStringLiteral("start sending when a program opens the port"));
    const QCommandLineOption unpaced(
        QStringLiteral("unpaced"),
        QStringLiteral("send each fix as soon as the reader has room for it, nothing left out; the "
                       "fixes keep the time step of --rate (a day of fixes in minutes)"));
    const QCommandLineOption loop(QStringLiteral("loop"),
                                  QStringLiteral("start again at the end of the route or log"));
    parser.addOptions({demoRoute, routeFile, logFile, printRoute,     rate,         baud,     speedup, start,
                       gga,       gsa,       talker,  minuteDecimals, timeDecimals, unpadded, prefix,  com,
                       fixes,     duration,  loop,    wait,           unpaced,      gpsd});
    parser.process(app);

    const auto number = [&](const QCommandLineOption& o, double low, double high) -> std::optional<double> {
        bool ok = false;
        const double v = parser.value(o).toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < low || v > high)
            return std::nullopt;
        return v;
    };
    if (int(parser.isSet(demoRoute)) + int(parser.isSet(routeFile)) + int(parser.isSet(logFile)) > 1)
        return usageError(QStringLiteral("give one of --demo-route, --route and --log"));

    std::optional<gpssim::Route> route;
    std::vector<QByteArray> cycles;
    QString reason;
    if (parser.isSet(logFile)) {
        QFile f(parser.value(logFile));
        if (!platform::openRegularFile(f, &reason))
            return usageError(QStringLiteral("cannot read %1: %2").arg(f.fileName(), reason));
        cycles = gpssim::logCycles(f.readAll());
        if (cycles.empty())
            return usageError(QStringLiteral("%1 holds no sentences").arg(f.fileName()));
    } else if (parser.isSet(routeFile)) {
        QFile f(parser.value(routeFile));
        if (!platform::openRegularFile(f, &reason))
            return usageError(QStringLiteral("cannot read %1: %2").arg(f.fileName(), reason));
        QString error;
        auto points = gpssim::parseRouteFile(f.readAll(), &error);
        if (!points)
            return usageError(QStringLiteral("%1: %2").arg(f.fileName(), error));
        route.emplace(std::move(*points));
    } else {
        route.emplace(gpssim::demoRoute());
    }
    if (parser.isSet(printRoute)) {
        if (!route)
            return usageError(QStringLiteral("--print-route needs a route, not a log"));
        std::fputs(gpssim::routeFileText(route->waypoints()).constData(), stdout);
        return 0;
    }

    const auto fixRate = number(rate, 0.01, 100);
    const auto baudRate = number(baud, 50, 4000000);
    const auto timeScale = number(speedup, 0.001, 100000);
    const auto minutes = number(minuteDecimals, 1, 8);
    const auto timeDigits = number(timeDecimals, 0, 3);
    if (!fixRate || !baudRate || !timeScale || !minutes || !timeDigits)
        return usageError(QStringLiteral("--rate takes 0.01 to 100, --baud 50 and up, --speedup above 0, "
                                         "--minute-decimals 1 to 8, --time-decimals 0 to 3"));
    std::optional<long long> fixLimit;
    if (parser.isSet(fixes)) {
        const auto n = number(fixes, 1, 1e12);
        if (!n)
            return usageError(QStringLiteral("--fixes takes a count of 1 or more"));
        fixLimit = (long long)*n;
    }
    std::optional<double> timeLimit;
    if (parser.isSet(duration)) {
        timeLimit = number(duration, 0.001, 1e9);
        if (!timeLimit)
            return usageError(QStringLiteral("--duration takes seconds above 0"));
    }
    const QByteArray talkerText = parser.value(talker).toUpper().toLatin1();
    if (talkerText.size() != 2)
        return usageError(QStringLiteral("--talker takes two letters"));

    QDateTime firstFix = QDateTime::currentDateTimeUtc();
    if (parser.isSet(start)) {
        firstFix = QDateTime::fromString(parser.value(start), Qt::ISODate);
        if (!firstFix.isValid())
            return usageError(QStringLiteral("--start takes YYYY-MM-DDTHH:MM:SS"));
        firstFix.setTimeSpec(Qt::UTC);
    }

    std::unique_ptr<gpssim::FixSource> source;
    if (route) {
        gpssim::SentenceStyle style{talkerText, int(*minutes), int(*timeDigits), !parser.isSet(unpadded)};
        gpssim::warn(QStringLiteral("driving %1 km in %2 min of route time")
                         .arg(route->lengthMetres() / 1000, 0, 'f', 1)
                         .arg(route->duration() / 60, 0, 'f', 1));
        source = std::make_unique<gpssim::RouteSource>(
            *route, firstFix, gpssim::routeStep(*fixRate, *timeScale), parser.isSet(loop), parser.isSet(gga),
            parser.isSet(gsa), style);
    } else {
        source = std::make_unique<gpssim::LogSource>(std::move(cycles), parser.isSet(loop));
    }

    // Handlers first: a stop that comes as soon as the port is announced
    // still removes the link.
    gpssim::installStopHandlers();
    gpssim::PseudoTerminal line;
    QString error;
    if (!line.open(&error))
        return usageError(error);
    std::printf("%s\n", qPrintable(line.device()));
    std::fflush(stdout);

    if (parser.isSet(gpsd) && !parser.isSet(com))
        return usageError(QStringLiteral("--gpsd needs --com N"));
    std::unique_ptr<gpssim::GpsdRelay> relay;
    QString linkTarget = line.device();
    if (parser.isSet(gpsd)) {
        relay = std::make_unique<gpssim::GpsdRelay>();
        if (!relay->start(line.device(), &error))
            return usageError(error);
        linkTarget = relay->name();
        std::printf("%s reads it (gpsd process %lld)\n", qPrintable(linkTarget), relay->processId());
        std::fflush(stdout);
    }

    std::unique_ptr<gpssim::ComLink> link;
    if (parser.isSet(com)) {
        const auto n = number(com, 1, 99);
        if (!n || *n != std::floor(*n))
            return usageError(QStringLiteral("--com takes a port number"));
        const QString folder =
            parser.isSet(prefix) ? parser.value(prefix) : platform::DosFileSystem::defaultPrefix();
        link = std::make_unique<gpssim::ComLink>(
            QDir(folder).absoluteFilePath(QStringLiteral("dosdevices/com%1").arg(int(*n))), linkTarget);
        if (!link->make(&error))
            return usageError(error);
        std::printf("linked as %s\n", qPrintable(link->path()));
        std::fflush(stdout);
    }

    // A receiver that is switched on when the port opens.
    if (parser.isSet(wait))
        line.waitForReader();

    const gpssim::DriveLimits limits{fixLimit, timeLimit};
    int code = 0;
    if (parser.isSet(unpaced)) {
        gpssim::UnpacedFeed feed(*source, limits, gpssim::monotonicNow());
        code = line.sendUnpaced(feed);
    } else {
        gpssim::PacedLine paced(*source, *fixRate, *baudRate, limits, gpssim::monotonicNow());
        line.sendPaced(paced, QStringLiteral("%1 baud cannot carry %2 fixes a second; fixes are left out")
                                  .arg(*baudRate)
                                  .arg(*fixRate));
    }
    line.waitUntilTaken(DrainSeconds, LingerSeconds);
    return code;
}
