// The GPS simulator read as a navigator reads it: from its pseudo-terminal.

#include "NmeaSentence.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

namespace {

// Runs the built simulator as a child process and judges it by what comes out of its
// pseudo-terminal, its standard output and its exit code. Receiver starts the program, takes the
// device path from the first line it prints and opens that device, so a test must check open()
// before it reads. read() then gathers sentences with their arrival times, and the tests compare
// these with the options they gave. The gpsd and refusal tests run a plain QProcess instead, since
// they do not read the device themselves.
const QString Simulator = QStringLiteral(TRAKON_BIN_DIR "/src/gpssim");

using Clock = std::chrono::steady_clock;

struct Line {
    QByteArray text; // with its line end
    double at;       // seconds since reading began
};

// A running simulator and its port.
class Receiver {
public:
    // A failed start or an unusable path leaves fd_ at -1 instead of failing here, because a
    // constructor cannot end the test; open() tells the test.
    explicit Receiver(const QStringList& arguments)
    {
        process_.start(Simulator, arguments);
        if (!process_.waitForStarted(5000))
            return;
        // A partial line is not enough, so this waits for a complete one. The wait returns false
        // after 5 s of silence or when the process ends, which stops the loop.
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        // Only the first line is consumed. What the simulator prints later, such as the "linked
        // as" line, stays in process_ for the test to read.
        device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
        // O_NOCTTY keeps the port from becoming the test's controlling terminal. O_NONBLOCK lets a
        // read of an empty line return at once, which the loops below rely on.
        fd_ = ::open(device_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ >= 0) {
            // Raw mode turns off echo and the CR to LF translation. Without it the CR LF line ends
            // would be altered, and the simulator could get its own sentences back as input.
            termios t{};
            tcgetattr(fd_, &t);
            cfmakeraw(&t);
            tcsetattr(fd_, TCSANOW, &t);
        }
    }
    ~Receiver()
    {
        if (fd_ >= 0)
            ::close(fd_);
        // An ASSERT that fails leaves the test early, so the destructor must end a simulator that
        // is still running, or it would outlive its test.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    bool open() const { return fd_ >= 0; }
    const QString& device() const { return device_; }
    int descriptor() const { return fd_; }
    void closePort()
    {
        ::close(fd_);
        // Forgetting the descriptor keeps the destructor from closing the same number twice, when
        // it may already belong to another file.
        fd_ = -1;
    }
    QProcess& process() { return process_; }

    // Lines as they arrive, until the simulator closes the port or seconds pass.
    std::vector<Line> read(double seconds)
    {
        std::vector<Line> lines;
        QByteArray partial;
        const auto start = Clock::now();
        for (;;) {
            const double now = std::chrono::duration<double>(Clock::now() - start).count();
            if (now >= seconds)
                break;
            // The 20 ms timeout brings the loop back to its deadline check even when the line
            // stays silent.
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            char buf[4096];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            // A hang-up counts only once read() yields nothing, so bytes still waiting when the
            // simulator closes its end are collected first.
            if (n <= 0) {
                if (p.revents & POLLHUP)
                    break; // the simulator has gone
                continue;
            }
            // One time is taken for each read, so sentences that arrive in the same chunk share
            // it. It marks the arrival of a sentence's end, not of its first byte.
            const double at = std::chrono::duration<double>(Clock::now() - start).count();
            partial.append(buf, n);
            qsizetype lf;
            // A chunk may hold several sentences or a part of one. The unfinished tail stays in
            // partial for the next read and is dropped if reading ends first.
            while ((lf = partial.indexOf('\n')) >= 0) {
                lines.push_back({partial.left(lf + 1), at});
                partial.remove(0, lf + 1);
            }
        }
        return lines;
    }

private:
    QProcess process_;
    QString device_;
    int fd_ = -1;
};

// Splits degrees from minutes by digit count: "5222.5000" with 2 degree digits gives 52 + 22.5 /
// 60 = 52.375. South and west come out negative.
double coordinate(const QByteArray& field, const QByteArray& hemisphere, int degreeDigits)
{
    const double v = field.left(degreeDigits).toDouble() + field.mid(degreeDigits).toDouble() / 60;
    return hemisphere == "S" || hemisphere == "W" ? -v : v;
}

// Asks the simulator for its own route, so the expected track cannot drift from the one driven. If
// the program fails the result is empty, which the caller must check for.
std::vector<std::pair<double, double>> demoRoute()
{
    QProcess sim;
    sim.start(Simulator, {QStringLiteral("--print-route")});
    sim.waitForFinished(10000);
    std::vector<std::pair<double, double>> points;
    for (const QByteArray& line : sim.readAllStandardOutput().split('\n')) {
        // simplified() reduces runs of blanks to one, so the columns split cleanly. A blank line
        // gives a single empty field and falls out by the size check.
        const auto f = line.simplified().split(' ');
        if (!line.startsWith('#') && f.size() >= 2)
            points.emplace_back(f[0].toDouble(), f[1].toDouble());
    }
    return points;
}

// Metres from a position to the nearest point of the route's legs (flat
// earth over such short distances).
double metresFromRoute(double lat, double lon, const std::vector<std::pair<double, double>>& route)
{
    // A degree of longitude shrinks with the cosine of the latitude: at 52 degrees it is about
    // 68.5 km against 111.3 km for a degree of latitude.
    const double my = 111320.0, mx = 111320.0 * std::cos(lat * M_PI / 180);
    // With fewer than two points there is no leg to measure, and this huge value is returned, so a
    // distance check fails rather than passes.
    double best = 1e12;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const double ax = route[i].second * mx, ay = route[i].first * my;
        const double bx = route[i + 1].second * mx, by = route[i + 1].first * my;
        const double px = lon * mx, py = lat * my;
        const double len2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        // t is how far along the leg the nearest point lies, held to 0..1 so that the leg ends at
        // its waypoints. For a 100 m leg and a position 130 m along it, 1.3 becomes 1 and the
        // distance is 30 m. Two equal waypoints would divide by zero, so they use t = 0.
        const double t =
            len2 > 0 ? std::clamp(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / len2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(ax + t * (bx - ax) - px, ay + t * (by - ay) - py));
    }
    return best;
}

} // namespace

TEST(GpsSim, SentencesArriveAtTheAskedRateWithValidChecksumsOnTheDemoRoute)
{
    Receiver r({"--demo-route", "--rate", "5", "--baud", "9600", "--speedup", "30", "--fixes", "30", "--wait",
                "--start", "2024-03-01T12:00:00"});
    ASSERT_TRUE(r.open()) << r.device().toStdString();
    // Thirty fixes at 5 a second span 29 * 0.2 = 5.8 s, well within the 15 s. The read normally
    // ends by the hang-up.
    const auto lines = r.read(15);
    ASSERT_TRUE(r.process().waitForFinished(5000)) << "ends by itself after --fixes";
    EXPECT_EQ(r.process().exitCode(), 0);

    const auto route = demoRoute();
    ASSERT_GE(route.size(), 2u);
    std::vector<double> times;
    QByteArray previousTime;
    for (const auto& line : lines) {
        SCOPED_TRACE(line.text.toStdString());
        EXPECT_TRUE(nmeaChecksumHolds(line.text));
        ASSERT_TRUE(line.text.startsWith("$GPRMC,"));
        const auto f = line.text.split(',');
        // The fields up to index 9 are used below, so a shorter sentence must stop the test here.
        ASSERT_GE(f.size(), 10);
        EXPECT_EQ(f[2], "A");
        EXPECT_EQ(f[3].indexOf('.'), 4) << "ddmm.mmmm";
        EXPECT_EQ(f[3].size(), 9);
        EXPECT_EQ(f[5].size(), 10) << "dddmm.mmmm";
        EXPECT_EQ(f[7].size(), 5) << "sss.s";
        EXPECT_EQ(f[8].size(), 5) << "ccc.c";
        EXPECT_EQ(f[9], "010324");
        const double lat = coordinate(f[3], f[4], 2), lon = coordinate(f[5], f[6], 3);
        // The fourth minute decimal is worth about 0.19 m, so 5 m leaves ample room for rounding
        // yet still catches a wrong leg or hemisphere.
        EXPECT_LT(metresFromRoute(lat, lon, route), 5.0);
        // Each fix is 30 / 5 = 6 route seconds after the one before.
        if (!previousTime.isEmpty()) {
            // Turns hhmmss into seconds of the day: "120006" gives 43206. There is no wrap at
            // midnight; 30 fixes 6 s apart stay between 12:00:00 and 12:02:54.
            const auto seconds = [](const QByteArray& t) {
                return t.left(2).toInt() * 3600 + t.mid(2, 2).toInt() * 60 + t.mid(4, 2).toInt();
            };
            EXPECT_EQ(seconds(f[1]) - seconds(previousTime), 6);
        }
        previousTime = f[1];
        times.push_back(line.at);
    }
    ASSERT_EQ(times.size(), 30u) << "every fix arrives when the port is open from the start";
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    // Of the 29 sorted gaps this is the middle one, so a few late wake-ups on a busy machine do
    // not matter. The mean below covers the whole run and shows a rate that drifts.
    EXPECT_NEAR(gaps[gaps.size() / 2], 0.2, 0.03) << "median gap at 5 fixes a second";
    EXPECT_NEAR((times.back() - times.front()) / double(times.size() - 1), 0.2, 0.02);
}

TEST(GpsSim, TheLineIsPacedAtTheBaudRate)
{
    // GGA, GSA and RMC make about 190 characters a fix; at 2400 baud (240 a
    // second) they take most of a second, so the RMC comes well after the GGA.
    Receiver r({"--demo-route", "--rate", "1", "--baud", "2400", "--gga", "--gsa", "--fixes", "3", "--wait"});
    ASSERT_TRUE(r.open());
    const auto lines = r.read(10);
    // Three sentences for each of three fixes; the indexes 3 * fix to 3 * fix + 2 below depend on
    // this count.
    ASSERT_EQ(lines.size(), 9u);
    for (int fix = 0; fix < 3; ++fix) {
        EXPECT_TRUE(lines[size_t(3 * fix)].text.startsWith("$GPGGA,"));
        EXPECT_TRUE(lines[size_t(3 * fix + 1)].text.startsWith("$GPGSA,"));
        EXPECT_TRUE(lines[size_t(3 * fix + 2)].text.startsWith("$GPRMC,"));
        // Lines are stamped at their end, so the time from GGA to RMC covers the bytes of GSA and
        // RMC only. At 240 characters a second, 120 bytes should take 0.5 s.
        const double cycle = lines[size_t(3 * fix + 2)].at - lines[size_t(3 * fix)].at;
        const double onTheLine =
            double(lines[size_t(3 * fix + 1)].text.size() + lines[size_t(3 * fix + 2)].text.size()) / 240;
        EXPECT_NEAR(cycle, onTheLine, 0.1);
    }
}

TEST(GpsSim, FieldWidthsAndTalkerFollowTheOptions)
{
    Receiver r({"--demo-route", "--rate", "10", "--baud", "38400", "--fixes", "3", "--wait", "--talker", "GN",
                "--minute-decimals", "6", "--time-decimals", "2", "--unpadded", "--start",
                "2024-03-01T12:00:00"});
    ASSERT_TRUE(r.open());
    const auto lines = r.read(5);
    ASSERT_EQ(lines.size(), 3u);
    // At the start the car stands in Amsterdam: speed 0.0 without padding.
    const QRegularExpression rmc(QStringLiteral(
        R"(^\$GNRMC,12000\d\.\d\d,A,5222\.\d{6},N,00453\.\d{6},E,0\.0,\d{1,3}\.\d,010324,,,A\*[0-9A-F]{2}\r\n$)"));
    for (const auto& l : lines) {
        EXPECT_TRUE(rmc.match(QString::fromLatin1(l.text)).hasMatch()) << l.text.toStdString();
        EXPECT_TRUE(nmeaChecksumHolds(l.text));
    }
}

TEST(GpsSim, ALogIsReplayedLineByLineWithCrLfLessItsComments)
{
    struct Row {
        const char* log;
        const char* reason;
    };
    const Row rows[] = {
        {"garmin48.log", "stored with CR LF: sent byte for byte"},
        {"garmin38.log", "stored with bare LF: each line goes out with CR LF, as the receiver sent it"},
    };
    for (const Row& row : rows) {
        const QString log = QStringLiteral(TRAKON_TEST_DATA "/nmea/") + QLatin1String(row.log);
        Receiver r({"--log", log, "--rate", "50", "--baud", "115200", "--wait"});
        ASSERT_TRUE(r.open()) << row.reason;
        const auto lines = r.read(10);
        QByteArray received;
        for (const auto& l : lines)
            received += l.text;
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray expected;
        // Stripping an optional CR and adding CR LF gives one expected form for both ways of
        // storing a log. The empty piece that split() leaves after the last LF is skipped with the
        // blank lines.
        for (QByteArray line : f.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.startsWith('#') && !line.isEmpty())
                expected += line + "\r\n";
        }
        EXPECT_EQ(received, expected) << row.reason;
        EXPECT_TRUE(r.process().waitForFinished(5000)) << "ends at the end of the log: " << row.reason;
    }
}

TEST(GpsSim, UnpacedSendsEveryFixAtItsTimeStepAsFastAsTheyAreRead)
{
    // 2000 fixes a tenth of a second apart in route time; paced they would
    // take 200 s.
    Receiver r({"--demo-route", "--rate", "10", "--unpaced", "--fixes", "2000", "--time-decimals", "1",
                "--start", "2026-01-01T10:00:00"});
    ASSERT_TRUE(r.open());
    const auto lines = r.read(60);
    ASSERT_EQ(lines.size(), 2000u) << "none left out";
    EXPECT_TRUE(lines.front().text.startsWith("$GPRMC,100000.0,A,"));
    EXPECT_TRUE(lines[1].text.startsWith("$GPRMC,100000.1,A,"));
    // The last fix is number 1999, counted from 0, so it stands 199.9 s after 10:00:00, which is
    // 10:03:19.9.
    EXPECT_TRUE(lines.back().text.startsWith("$GPRMC,100319.9,A,")) << lines.back().text.toStdString();
    for (const auto& l : lines)
        EXPECT_TRUE(nmeaChecksumHolds(l.text)) << l.text.toStdString();
    EXPECT_TRUE(r.process().waitForFinished(5000));
    EXPECT_EQ(r.process().exitCode(), 0);
}

TEST(GpsSim, AtTheEndTheLineWaitsForAReaderStillHandlingWhatItTook)
{
    // A reader as the navigator is one: it takes whatever the line holds
    // into its own buffer at once, handles the fixes one by one, and stops
    // when the line hangs up. 300 fixes at 5 ms take 1.5 s to handle.
    Receiver r({"--demo-route", "--unpaced", "--fixes", "300"});
    ASSERT_TRUE(r.open());
    QByteArray taken;
    int handled = 0;
    bool hungUp = false;
    const auto start = Clock::now();
    while (!hungUp && handled < 300 && Clock::now() - start < std::chrono::seconds(30)) {
        char buf[4096];
        // Empties the line into taken until the non-blocking read has nothing more, so the
        // simulator sees its bytes gone long before they are handled.
        for (ssize_t n; (n = ::read(r.descriptor(), buf, sizeof buf)) > 0;)
            taken.append(buf, n);
        // A zero timeout only asks for the line's state. POLLHUP is reported without being
        // requested.
        pollfd line{r.descriptor(), POLLIN, 0};
        poll(&line, 1, 0);
        hungUp = line.revents & POLLHUP;
        const qsizetype lf = taken.indexOf('\n');
        // One sentence is handled per round, so a hang-up that comes while taken still holds more
        // ends the loop short of 300.
        if (lf >= 0) {
            taken.remove(0, lf + 1);
            ++handled;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    EXPECT_EQ(handled, 300) << "the line hung up under the reader";
    EXPECT_TRUE(r.process().state() != QProcess::NotRunning)
        << "the simulator ended before the reader let go";
    r.closePort();
    EXPECT_TRUE(r.process().waitForFinished(5000)) << "the simulator stays once the port is let go";
    EXPECT_EQ(r.process().exitCode(), 0);
}

TEST(GpsSim, LinksItselfAsAComPortAndRemovesTheLinkWhenStopped)
{
    QTemporaryDir prefix;
    const QString link = prefix.path() + QStringLiteral("/dosdevices/com2");
    {
        // The 60 s duration is far longer than the test needs, so the end seen below comes from
        // SIGTERM. The enclosing block also ends this simulator before the next one takes com2.
        Receiver r({"--demo-route", "--prefix", prefix.path(), "--com", "2", "--duration", "60"});
        ASSERT_TRUE(r.open());
        // The line may already be buffered, in which case waiting for new output would time out;
        // hence canReadLine() is asked first.
        ASSERT_TRUE(r.process().canReadLine() || r.process().waitForReadyRead(5000));
        EXPECT_TRUE(r.process().readLine().startsWith("linked as"));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), r.device());
        ::kill(pid_t(r.process().processId()), SIGTERM);
        ASSERT_TRUE(r.process().waitForFinished(3000)) << "SIGTERM ends it";
        EXPECT_EQ(r.process().exitCode(), 0);
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the link goes with it";
    }
    {
        // A short route ends by itself and takes its link along too.
        QFile route(prefix.filePath(QStringLiteral("short.route")));
        ASSERT_TRUE(route.open(QIODevice::WriteOnly));
        route.write("52.0 5.0 36\n52.001 5.0 0\n");
        // Closing flushes the route to disk before the simulator opens it.
        route.close();
        Receiver r({"--route", route.fileName(), "--prefix", prefix.path(), "--com", "2", "--speedup", "50",
                    "--rate", "10", "--wait"});
        ASSERT_TRUE(r.open());
        const auto lines = r.read(10);
        ASSERT_TRUE(r.process().waitForFinished(5000));
        EXPECT_EQ(r.process().exitCode(), 0);
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        ASSERT_FALSE(lines.empty());
        // The last fix must stand at the final waypoint: 0.001 degrees is 0.06 minutes, so 52.001
        // reads 5200.0600, with speed zero.
        EXPECT_TRUE(lines.back().text.contains(",5200.0600,N,00500.0000,E,000.0,"))
            << lines.back().text.toStdString();
    }
}

TEST(GpsSim, WithGpsdTheComPortNamesAGpsdThatReadsTheLine)
{
    // /usr/sbin is often not on a user's PATH, so it is searched by name before the PATH is.
    if (QStandardPaths::findExecutable(QStringLiteral("gpsd"), {QStringLiteral("/usr/sbin")}).isEmpty() &&
        QStandardPaths::findExecutable(QStringLiteral("gpsd")).isEmpty())
        GTEST_SKIP() << "gpsd is not installed (scripts/install-deps installs it)";
    QTemporaryDir prefix;
    const QString link = prefix.path() + QStringLiteral("/dosdevices/com1");
    // No Receiver here: it would open the device as a second reader and take bytes away from gpsd.
    QProcess sim;
    sim.start(Simulator, {"--demo-route", "--rate", "5", "--prefix", prefix.path(), "--com", "1", "--gpsd"});
    ASSERT_TRUE(sim.waitForStarted(5000));
    QStringList said;
    while (!said.join(u' ').contains(QStringLiteral("linked as")) && sim.waitForReadyRead(10000))
        while (sim.canReadLine())
            said << QString::fromLocal8Bit(sim.readLine()).trimmed();
    ASSERT_EQ(said.size(), 3) << said.join(u'|').toStdString();
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("^gpsd://127\\.0\\.0\\.1:(\\d+) reads it \\(gpsd process \\d+\\)$"))
            .match(said[1]);
    ASSERT_TRUE(named.hasMatch()) << said[1].toStdString();
    // With an error code read_symlink returns an empty path instead of throwing, so a missing link
    // shows as a failed comparison.
    std::error_code failed;
    EXPECT_EQ(QString::fromStdString(std::filesystem::read_symlink(link.toStdString(), failed).string()),
              said[1].section(u' ', 0, 0))
        << "the link names gpsd, not the device";

    // gpsd hands the simulator's sentences to a client that asks for them.
    QTcpSocket client;
    client.connectToHost(QStringLiteral("127.0.0.1"), quint16(named.captured(1).toUInt()));
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("?WATCH={\"enable\":true,\"nmea\":true};\n");
    QByteArray received;
    const auto start = Clock::now();
    // gpsd sends its own JSON messages too, so the client keeps reading until an RMC sentence
    // turns up or 10 s have passed.
    while (!received.contains("$GPRMC,") && Clock::now() - start < std::chrono::seconds(10))
        if (client.waitForReadyRead(500))
            received += client.readAll();
    EXPECT_TRUE(received.contains("$GPRMC,")) << received.toStdString();

    ::kill(pid_t(sim.processId()), SIGTERM);
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the link goes with it";
    QTcpSocket after;
    after.connectToHost(QStringLiteral("127.0.0.1"), quint16(named.captured(1).toUInt()));
    EXPECT_FALSE(after.waitForConnected(2000)) << "and gpsd with it";
}

TEST(GpsSim, BadRoutesAndOptionsAreRefusedWithAReason)
{
    QTemporaryDir dir;
    // Runs while the rows are built, so the files exist before the first simulator starts; the
    // "two sources" row names file "a" from the first row. The file is flushed and closed when f
    // goes out of scope.
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    };
    const struct {
        const char* reason;
        QStringList arguments;
        const char* says;
    } rows[] = {
        {"a word for a number", {"--route", write("a", "52.0 5.0 fast\n52.1 5.0 0\n")}, "line 1"},
        {"one waypoint", {"--route", write("b", "# only\n52.0 5.0 50\n")}, "two waypoints"},
        {"a leg without speed", {"--route", write("c", "52.0 5.0 0\n52.1 5.0 0\n")}, "no speed"},
        {"latitude past the pole", {"--route", write("d", "95.0 5.0 50\n52.1 5.0 0\n")}, "line 1"},
        {"no such log", {"--log", dir.filePath("missing.log")}, "cannot read"},
        {"rate zero", {"--rate", "0"}, "--rate"},
        {"two sources", {"--demo-route", "--log", dir.filePath("a")}, "one of"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        QProcess p;
        // With both channels merged the reason is found whichever one it is printed to.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Simulator, row.arguments);
        // A simulator that accepted the bad arguments and went on running would fail here by the
        // timeout.
        ASSERT_TRUE(p.waitForFinished(5000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAll().contains(row.says));
    }
}
