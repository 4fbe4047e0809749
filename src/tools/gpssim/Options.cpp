/*
 * Turns gpssim's command line into one checked Options value. The options are declared and
 * registered first, then process() splits the arguments, and only after that are the values read
 * group by group: source, numbers, limits, sentence style, first fix and COM link. The first wrong
 * value or combination stops the reading with an empty result and its reason in error, so a caller
 * gets a complete Options or none. Route and log files are only named here, not opened.
 */
#include "Options.h"

#include "platform/files/DosFileSystem.h"

#include <QCommandLineParser>

#include <cmath>

namespace gpssim {

// error is written without a null check, so the caller has to pass a valid pointer.
std::optional<Options> readOptions(const QStringList& arguments, const QDateTime& now, QString* error)
{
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
    // The last argument is a default in text form: value() returns it when the option is absent,
    // while isSet() stays false. Options without a default, such as --fixes, --duration and --com,
    // are therefore read only behind isSet().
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
    // An option missing from this list is unknown to the parser: process() would refuse it, and
    // isSet() and value() would find nothing for it. A new option has to be declared above and
    // added here.
    parser.addOptions({demoRoute, routeFile, logFile, printRoute,     rate,         baud,     speedup, start,
                       gga,       gsa,       talker,  minuteDecimals, timeDecimals, unpadded, prefix,  com,
                       fixes,     duration,  loop,    wait,           unpaced,      gpsd});
    // Takes the first argument as the program's name. Errors found in here end the program and do
    // not come back through error.
    parser.process(arguments);

    const auto fail = [&](const QString& reason) -> std::optional<Options> {
        *error = reason;
        return std::nullopt;
    };
    const auto number = [&](const QCommandLineOption& o, double low, double high) -> std::optional<double> {
        bool ok = false;
        const double v = parser.value(o).toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < low || v > high)
            return std::nullopt;
        return v;
    };

    Options o;
    // Each option given counts as 1, so --route with --log makes 2 and is refused. With none of
    // them the sum is 0 and the source stays the demo route, which is why --demo-route needs no
    // branch below.
    if (int(parser.isSet(demoRoute)) + int(parser.isSet(routeFile)) + int(parser.isSet(logFile)) > 1)
        return fail(QStringLiteral("give one of --demo-route, --route and --log"));
    if (parser.isSet(logFile)) {
        o.source = Options::Source::Log;
        o.sourceFile = parser.value(logFile);
    } else if (parser.isSet(routeFile)) {
        o.source = Options::Source::RouteFile;
        o.sourceFile = parser.value(routeFile);
    }
    o.printRoute = parser.isSet(printRoute);
    if (o.printRoute && o.source == Options::Source::Log)
        return fail(QStringLiteral("--print-route needs a route, not a log"));

    // The lower bounds of rate, baud and speed-up lie above zero because the pacing divides by the
    // rate: fix k is due k / rate seconds after the start, so 0.01 means one fix every 100
    // seconds.
    const auto fixRate = number(rate, 0.01, 100);
    const auto baudRate = number(baud, 50, 4000000);
    const auto timeScale = number(speedup, 0.001, 100000);
    const auto minutes = number(minuteDecimals, 1, 8);
    const auto timeDigits = number(timeDecimals, 0, 3);
    // All five have to be present before they are dereferenced below.
    if (!fixRate || !baudRate || !timeScale || !minutes || !timeDigits)
        return fail(QStringLiteral("--rate takes 0.01 to 100, --baud 50 and up, --speedup above 0, "
                                   "--minute-decimals 1 to 8, --time-decimals 0 to 3"));
    o.rate = *fixRate;
    o.baud = *baudRate;
    o.speedup = *timeScale;
    if (parser.isSet(fixes)) {
        // The upper bound keeps the value well inside the range of long long, so the cast cannot
        // overflow.
        const auto n = number(fixes, 1, 1e12);
        if (!n)
            return fail(QStringLiteral("--fixes takes a count of 1 or more"));
        o.fixes = (long long)*n;
    }
    if (parser.isSet(duration)) {
        // An empty duration means no time limit to the rest of the program, so a value that could
        // not be read has to end here and not pass as "unlimited".
        o.duration = number(duration, 0.001, 1e9);
        if (!o.duration)
            return fail(QStringLiteral("--duration takes seconds above 0"));
    }
    // "gn" is taken as "GN". Two characters keep the sentence's address at five, as in GNRMC.
    const QByteArray talkerText = parser.value(talker).toUpper().toLatin1();
    if (talkerText.size() != 2)
        return fail(QStringLiteral("--talker takes two letters"));
    // The values go in by position, in the order of SentenceStyle's fields. The two counts are
    // both int, so swapping them would still compile and write the wrong number of decimals.
    // padded is the opposite of --unpadded.
    o.style = SentenceStyle{talkerText, int(*minutes), int(*timeDigits), !parser.isSet(unpadded)};

    // now is stored as it is, and the sentences print its clock digits without converting them, so
    // the caller has to pass a time in UTC.
    o.firstFix = now;
    if (parser.isSet(start)) {
        o.firstFix = QDateTime::fromString(parser.value(start), Qt::ISODate);
        if (!o.firstFix.isValid())
            return fail(QStringLiteral("--start takes YYYY-MM-DDTHH:MM:SS"));
        // A time without a zone is parsed as local time. Setting the spec keeps the digits and
        // only relabels them, so 12:00:00 on the command line is sent as 120000 in any time zone;
        // toUTC() would shift it.
        o.firstFix.setTimeSpec(Qt::UTC);
    }
    o.gga = parser.isSet(gga);
    o.gsa = parser.isSet(gsa);
    o.loop = parser.isSet(loop);

    o.gpsd = parser.isSet(gpsd);
    // Only the presence of --com is tested here; its number is checked just below.
    if (o.gpsd && !parser.isSet(com))
        return fail(QStringLiteral("--gpsd needs --com N"));
    if (parser.isSet(com)) {
        const auto n = number(com, 1, 99);
        // 3.5 lies within the range but names no port, so only whole numbers pass before the cast.
        if (!n || *n != std::floor(*n))
            return fail(QStringLiteral("--com takes a port number"));
        o.com = int(*n);
    }
    o.prefix = parser.isSet(prefix) ? parser.value(prefix) : platform::DosFileSystem::defaultPrefix();
    o.wait = parser.isSet(wait);
    o.unpaced = parser.isSet(unpaced);
    return o;
}

} // namespace gpssim
