// gpssim: a GPS receiver on a pseudo-terminal.
//
// Drives a route (the built-in demo route or a route file) or replays an NMEA
// log, at a chosen number of fixes a second, paced as a serial line of the
// chosen baud rate would carry it, or unpaced: each fix as soon as the
// reader has room for it, faster than real time and without losing any.
// The first line on standard output is the pseudo-terminal's device; with
// --com N it is also linked as <prefix>/dosdevices/comN until gpssim ends.
// At the end it waits for the reader to take the line's last bytes.

#include "NmeaLog.h"
#include "NmeaSentences.h"
#include "Route.h"

#include "platform/DosFileSystem.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onSignal(int signal)
{
    stopSignal = signal;
}

void warn(const QString& text)
{
    std::fprintf(stderr, "gpssim: %s\n", qPrintable(text));
}

int usageError(const QString& text)
{
    std::fprintf(stderr, "gpssim: %s\n(see gpssim --help)\n", qPrintable(text));
    return 2;
}

// Bits on the line for one character: start bit, 8 data bits, stop bit.
constexpr double BitsPerCharacter = 10;
// Longest wait at the end for the reader to take the last bytes.
constexpr double DrainSeconds = 10;
// How long the reader's queue must stay empty before the line is closed.
constexpr double SettleSeconds = 0.2;

double seconds(const timespec& t)
{
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double monotonicNow()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return seconds(t);
}

void sleepFor(double s)
{
    timespec t{};
    t.tv_sec = time_t(s);
    t.tv_nsec = long((s - double(t.tv_sec)) * 1e9);
    nanosleep(&t, nullptr); // a signal ends it early, which is what we want
}

// What the receiver sends for fix number k, or nothing when it has no more.
class FixSource {
public:
    virtual ~FixSource() = default;
    virtual std::optional<QByteArray> fix(long long k) = 0;
};

class RouteSource : public FixSource {
public:
    RouteSource(gpssim::Route route, QDateTime start, double simulatedStep, bool loop, bool gga, bool gsa,
                gpssim::SentenceStyle style)
        : route_(std::move(route)), start_(std::move(start)), step_(simulatedStep), loop_(loop), gga_(gga),
          gsa_(gsa), style_(std::move(style))
    {
    }

    std::optional<QByteArray> fix(long long k) override
    {
        double t = double(k) * step_;
        // The last fix is the one at or just past the end, shown at the end.
        if (!loop_ && t - step_ >= route_.duration())
            return std::nullopt;
        gpssim::Fix f = route_.at(loop_ && route_.duration() > 0 ? std::fmod(t, route_.duration()) : t);
        f.utc = start_.addMSecs(qint64(std::llround(t * 1000)));
        QByteArray out;
        if (gga_)
            out += gpssim::ggaSentence(f, style_);
        if (gsa_)
            out += gpssim::gsaSentence(style_);
        out += gpssim::rmcSentence(f, style_);
        return out;
    }

private:
    gpssim::Route route_;
    QDateTime start_;
    double step_;
    bool loop_, gga_, gsa_;
    gpssim::SentenceStyle style_;
};

class LogSource : public FixSource {
public:
    LogSource(std::vector<QByteArray> cycles, bool loop) : cycles_(std::move(cycles)), loop_(loop) {}

    std::optional<QByteArray> fix(long long k) override
    {
        if (cycles_.empty() || (!loop_ && k >= (long long)cycles_.size()))
            return std::nullopt;
        return cycles_[size_t(k % (long long)cycles_.size())];
    }

private:
    std::vector<QByteArray> cycles_;
    bool loop_;
};

// Waits (up to timeout seconds) until the reader has taken what lies in the
// line's buffer: closing the pseudo-terminal throws away what is unread.
void waitUntilTaken(int master, const QString& device, double timeout)
{
    pollfd p{master, POLLOUT, 0};
    poll(&p, 1, 0);
    if (p.revents & POLLHUP)
        return; // no reader
    const int slave = open(device.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (slave < 0)
        return;
    // The kernel hands written bytes on to the reader's queue a little
    // later, so the queue must stay empty for a while.
    const double end = monotonicNow() + timeout;
    double emptySince = monotonicNow();
    int waiting = 0;
    while (!stopSignal && monotonicNow() < end && monotonicNow() - emptySince < SettleSeconds &&
           ioctl(slave, TIOCINQ, &waiting) == 0) {
        if (waiting > 0)
            emptySince = monotonicNow();
        sleepFor(0.005);
    }
    close(slave);
}

// Sends every fix whole, each as soon as the pseudo-terminal takes it. A
// reader that has not opened the port yet is waited for; one that goes ends
// the drive, as do the end of the source, the limits and a signal.
int sendUnpaced(int master, FixSource& source, std::optional<long long> fixLimit,
                std::optional<double> timeLimit)
{
    const double t0 = monotonicNow();
    bool readerSeen = false;
    for (long long k = 0; !stopSignal && (!fixLimit || k < *fixLimit); ++k) {
        const auto bytes = source.fix(k);
        if (!bytes)
            break;
        qsizetype sent = 0;
        while (sent < bytes->size()) {
            if (stopSignal || (timeLimit && monotonicNow() - t0 >= *timeLimit))
                return 0;
            pollfd p{master, POLLOUT, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            if (p.revents & POLLHUP) {
                if (readerSeen) {
                    warn(QStringLiteral("the reader has gone after %1 fixes").arg(k));
                    return 0;
                }
                sleepFor(0.005);
                continue;
            }
            readerSeen = true;
            const ssize_t n = write(master, bytes->constData() + sent, size_t(bytes->size() - sent));
            if (n > 0) {
                sent += n;
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                warn(QStringLiteral("writing to the pseudo-terminal failed: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno))));
                return 1;
            }
        }
    }
    return 0;
}

// The COM port link of an installation; removed at the end only while it
// still points to this receiver.
class ComLink {
public:
    ComLink(QString path, QString target) : path_(std::move(path)), target_(std::move(target)) {}
    ~ComLink()
    {
        if (made_ && QFileInfo(path_).symLinkTarget() == target_)
            QFile::remove(path_);
    }
    ComLink(const ComLink&) = delete;
    ComLink& operator=(const ComLink&) = delete;

    const QString& path() const { return path_; }

    bool make(QString* error)
    {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        const QFileInfo old(path_);
        if ((old.exists() || old.isSymLink()) && !QFile::remove(path_)) {
            *error = QStringLiteral("cannot replace %1").arg(path_);
            return false;
        }
        if (!QFile::link(target_, path_)) {
            *error = QStringLiteral("cannot link %1 to %2").arg(path_, target_);
            return false;
        }
        made_ = true;
        return true;
    }

private:
    QString path_, target_;
    bool made_ = false;
};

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
        "on SIGINT or SIGTERM, and then removes its COM link."));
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
    parser.addOptions({demoRoute, routeFile, logFile, printRoute, rate,           baud,         speedup,
                       start,     gga,       gsa,     talker,     minuteDecimals, timeDecimals, unpadded,
                       prefix,    com,       fixes,   duration,   loop,           wait,         unpaced});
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
    if (parser.isSet(logFile)) {
        QFile f(parser.value(logFile));
        if (!f.open(QIODevice::ReadOnly))
            return usageError(QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString()));
        cycles = gpssim::logCycles(f.readAll());
        if (cycles.empty())
            return usageError(QStringLiteral("%1 holds no sentences").arg(f.fileName()));
    } else if (parser.isSet(routeFile)) {
        QFile f(parser.value(routeFile));
        if (!f.open(QIODevice::ReadOnly))
            return usageError(QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString()));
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

    std::unique_ptr<FixSource> source;
    if (route) {
        gpssim::SentenceStyle style{talkerText, int(*minutes), int(*timeDigits), !parser.isSet(unpadded)};
        warn(QStringLiteral("driving %1 km in %2 min of route time")
                 .arg(route->lengthMetres() / 1000, 0, 'f', 1)
                 .arg(route->duration() / 60, 0, 'f', 1));
        source = std::make_unique<RouteSource>(*route, firstFix, *timeScale / *fixRate, parser.isSet(loop),
                                               parser.isSet(gga), parser.isSet(gsa), style);
    } else {
        source = std::make_unique<LogSource>(std::move(cycles), parser.isSet(loop));
    }

    // Handlers first: a stop that comes as soon as the port is announced
    // still removes the link.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &action, nullptr);

    int master = -1, slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return usageError(QStringLiteral("cannot open a pseudo-terminal: %1")
                              .arg(QString::fromLocal8Bit(std::strerror(errno))));
    // Raw, so that CR LF arrives as sent and nothing is echoed; the reader
    // sets its own line settings when it opens the port.
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    close(slave);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    const QString device = QString::fromLocal8Bit(name);
    std::printf("%s\n", name);
    std::fflush(stdout);

    std::unique_ptr<ComLink> link;
    if (parser.isSet(com)) {
        const auto n = number(com, 1, 99);
        if (!n || *n != std::floor(*n))
            return usageError(QStringLiteral("--com takes a port number"));
        const QString folder =
            parser.isSet(prefix) ? parser.value(prefix) : platform::DosFileSystem::defaultPrefix();
        link = std::make_unique<ComLink>(
            QDir(folder).absoluteFilePath(QStringLiteral("dosdevices/com%1").arg(int(*n))), device);
        QString error;
        if (!link->make(&error)) {
            close(master);
            return usageError(error);
        }
        std::printf("linked as %s\n", qPrintable(link->path()));
        std::fflush(stdout);
    }

    // A receiver that is switched on when the port opens.
    if (parser.isSet(wait)) {
        for (;;) {
            pollfd p{master, POLLOUT, 0};
            poll(&p, 1, 0);
            if (!(p.revents & POLLHUP) || stopSignal)
                break;
            sleepFor(0.005);
        }
    }

    if (parser.isSet(unpaced)) {
        const int code = sendUnpaced(master, *source, fixLimit, timeLimit);
        waitUntilTaken(master, device, DrainSeconds);
        link.reset();
        close(master);
        return code;
    }

    const double bytesPerSecond = *baudRate / BitsPerCharacter;
    const double period = 1.0 / *fixRate;
    const double t0 = monotonicNow();
    QByteArray pending;   // bytes waiting for the line
    double lineFree = t0; // when the line can take the next byte
    long long next = 0;   // number of the next fix
    bool more = true;     // the source may still have fixes
    bool warnedSlow = false;
    while (!stopSignal) {
        const double now = monotonicNow();
        if (timeLimit && now - t0 >= *timeLimit)
            break;
        // Fixes that are due join the line's queue; a line too slow for the
        // rate drops fixes rather than queueing without end.
        while (more && now >= t0 + double(next) * period) {
            if (fixLimit && next >= *fixLimit) {
                more = false;
                break;
            }
            const auto bytes = source->fix(next);
            if (!bytes) {
                more = false;
                break;
            }
            ++next;
            if (pending.size() > bytesPerSecond) {
                if (!warnedSlow)
                    warn(QStringLiteral("%1 baud cannot carry %2 fixes a second; fixes are left out")
                             .arg(*baudRate)
                             .arg(*fixRate));
                warnedSlow = true;
                continue;
            }
            if (pending.isEmpty())
                lineFree = std::max(lineFree, now);
            pending += *bytes;
        }
        if (!more && pending.isEmpty())
            break;
        // The bytes the line has carried since it was last served.
        const qsizetype due =
            std::min<qsizetype>(pending.size(), qsizetype((now - lineFree) * bytesPerSecond));
        if (due > 0) {
            pollfd p{master, POLLOUT, 0};
            poll(&p, 1, 0);
            // Without a reader (POLLHUP) the bytes go nowhere, as on a
            // cable that is not plugged in; so do bytes a reader lets pile up.
            if (!(p.revents & POLLHUP)) {
                const ssize_t written = write(master, pending.constData(), size_t(due));
                (void)written;
            }
            pending.remove(0, due);
            lineFree += double(due) / bytesPerSecond;
        }
        // Sleep until the next byte or the next fix, whichever is first.
        double wake = more ? t0 + double(next) * period : now + 0.1;
        if (!pending.isEmpty())
            wake = std::min(wake, lineFree + 1.0 / bytesPerSecond);
        if (timeLimit)
            wake = std::min(wake, t0 + *timeLimit);
        sleepFor(std::clamp(wake - monotonicNow(), 0.001, 0.1));
    }
    waitUntilTaken(master, device, DrainSeconds);
    link.reset();
    close(master);
    return 0;
}
