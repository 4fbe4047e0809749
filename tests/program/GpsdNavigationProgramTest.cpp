// Live navigation of orbelin through Debian's gpsd: gpssim sends on a
// pseudo-terminal and starts gpsd on a free local port in the foreground,
// reading it (--gpsd); COM1 of the installation names that gpsd. The
// read-outs agree with the sentences gpsd handed on (seen by a second
// watcher of the same gpsd); a gpsd that is not running or goes away gives
// the receiver's box, naming gpsd and its address.

#include "ProgramDriver.h"
#include "SimulatedReceiver.h"

#include "QtPrinters.h"
#include "TestApplication.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include <csignal>
#include <map>

namespace {

const QString Orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");
const QString Simulator = QStringLiteral(TRAKON_BIN_DIR "/src/gpssim");

// These values let read-outs be compared with RMC fields unconverted: SpeedUnit 3 shows knots, the
// unit of RMC, and GmtOffset 0 leaves the time in UTC.
const std::map<QString, QString> EnglishRecord{
    {"Language", "1"},    {"SoundOn", "0"},   {"SpeedUnit", "3"},     {"ScreenColour", "0"},
    {"BaudRate", "4800"}, {"Parity", "1"},    {"DataBits", "8"},      {"ComPort", "1"},
    {"GmtOffset", "0"},   {"RouteSave", "0"}, {"AutoMapSearch", "0"}, {"CrossSize", "03"},
};

// A value that is no object, or lacks the name, gives an empty string, so a comparison fails
// instead of the test breaking off.
QString str(const QJsonValue& o, const char* name)
{
    return o.toObject().value(QLatin1String(name)).toString();
}

// Degrees of an NMEA ddmm.mmmm / dddmm.mmmm field.
double nmeaDegrees(const QString& field, int degreeDigits)
{
    // The leading digits are whole degrees and the rest is minutes: "5222.5000" with 2 digits
    // gives 52 + 22.5 / 60 = 52.375.
    return field.left(degreeDigits).toDouble() + field.mid(degreeDigits).toDouble() / 60;
}

// A second client of gpsd, watching the raw sentences as the program does.
class Watcher {
public:
    bool start(quint16 port)
    {
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket_.waitForConnected(5000))
            return false;
        socket_.write("?WATCH={\"enable\":true,\"nmea\":true};\n");
        return socket_.waitForBytesWritten(5000);
    }
    // The $GPRMC lines received so far, by their time field. The receiver
    // goes on sending, a sentence every 200 ms: what came before now is
    // taken, and a second at most is waited for the rest of it.
    std::map<QString, QStringList> rmcByTime()
    {
        QElapsedTimer reading;
        reading.start();
        received_ += socket_.readAll();
        while (reading.elapsed() < 1000 && socket_.waitForReadyRead(200))
            received_ += socket_.readAll();
        std::map<QString, QStringList> rmcs;
        for (const QByteArray& line : received_.split('\n'))
            if (line.startsWith("$GPRMC,")) {
                const QStringList fields = QString::fromLatin1(line.trimmed()).split(u',');
                rmcs[fields.value(1)] = fields;
            }
        return rmcs;
    }

private:
    QTcpSocket socket_;
    QByteArray received_;
};

// The gpsd that gpssim --gpsd started: its port and process.
struct GpsdShown {
    quint16 port = 0;
    qint64 pid = 0;
};
// Finds port and process number in the lines gpssim printed. The pattern covers the whole line, so
// a change of its wording there gives no result here.
std::optional<GpsdShown> gpsdOf(const QStringList& announced)
{
    const QRegularExpression said(
        QStringLiteral("^gpsd://127\\.0\\.0\\.1:(\\d+) reads it \\(gpsd process (\\d+)\\)$"));
    for (const QString& line : announced)
        if (const QRegularExpressionMatch m = said.match(line); m.hasMatch())
            return GpsdShown{quint16(m.captured(1).toUInt()), m.captured(2).toLongLong()};
    return std::nullopt;
}

class GpsdNavigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // An ordinary user's PATH often lacks /usr/sbin, where Debian puts daemons, hence the
        // second look. Skipping in SetUp also keeps the test body from running.
        if (QStandardPaths::findExecutable(QStringLiteral("gpsd")).isEmpty() &&
            QStandardPaths::findExecutable(QStringLiteral("gpsd"), {QStringLiteral("/usr/sbin")}).isEmpty())
            GTEST_SKIP() << "gpsd is not installed (scripts/install-deps installs it)";
        install.link(QStringLiteral("drive_c/TRAKON/Orbelin.exe"), Orbelin);
        install.writePrompts();
        install.writeRecord(EnglishRecord);
    }
    void linkCom1(const QString& target)
    {
        QDir(install.root()).mkpath(QStringLiteral("dosdevices"));
        // QFile::link does not replace an existing entry, so the old link has to go first. The
        // result is ignored because there may be none yet.
        QFile::remove(install.hostPath(QStringLiteral("dosdevices/com1")));
        ASSERT_TRUE(QFile::link(target, install.hostPath(QStringLiteral("dosdevices/com1"))));
    }
    bool start()
    {
        return program.start(Orbelin, install, install.trakonFolder()) && program.waitForWindow();
    }
    void must(const QString& command) { program.must(command); }
    bool navigating() { return program.vars().value(QStringLiteral("NavigationActive")).toBool(); }
    // The receiver with gpsd reading it, linked as COM1; 5 fixes a second,
    // each two route seconds after the last.
    void startReceiverThroughGpsd()
    {
        ASSERT_TRUE(receiver.start(Simulator, install.root(),
                                   {"--demo-route", "--rate", "5", "--speedup", "10", "--gpsd"}));
        // The port and the process number are known only from what gpssim announces; without them
        // the test could neither watch gpsd nor end it.
        const auto shown = gpsdOf(receiver.announced());
        ASSERT_TRUE(shown) << receiver.announced().join(u'|').toStdString();
        gpsd = *shown;
    }
    // The lines of the last message box.
    QStringList lastBoxLines()
    {
        // Gives an empty list when no box has appeared. Callers use last() on the result, so they
        // wait for a box first.
        const QJsonArray boxes = program.events(QStringLiteral("messagebox"));
        QStringList lines;
        if (!boxes.isEmpty())
            for (const auto& line : boxes.last().toObject().value(QStringLiteral("lines")).toArray())
                lines << line.toString();
        return lines;
    }

    // Declared before the program and the receiver, so it is destroyed after them and the folder
    // outlives its users.
    driver::Installation install;
    driver::Program program;
    driver::SimulatedReceiver receiver;
    GpsdShown gpsd;
};

TEST_F(GpsdNavigation, ReadoutsAgreeWithTheSentencesGpsdHandsOn)
{
    startReceiverThroughGpsd();
    Watcher watcher;
    // The watcher joins before the program does, so it sees the sentences of the fixes that are
    // looked up below.
    ASSERT_TRUE(watcher.start(gpsd.port));
    ASSERT_TRUE(start());
    must(QStringLiteral("click Navig1"));
    constexpr int Fixes = 40;
    ASSERT_TRUE(program.waitFor([&] { return program.events(QStringLiteral("fix")).size() >= Fixes; }));
    // The same button ends navigation. Stopping first fixes the list of events before it is
    // compared.
    must(QStringLiteral("click Navig1"));
    ASSERT_TRUE(program.waitFor([&] { return !navigating(); }));
    EXPECT_TRUE(program.events(QStringLiteral("messagebox")).isEmpty()) << "no port trouble";
    const QJsonArray serial = program.events(QStringLiteral("serial"));
    ASSERT_GE(serial.size(), 2);
    EXPECT_EQ(str(serial.first(), "action"), "open");
    EXPECT_EQ(str(serial.last(), "action"), "close");

    // Read after navigation has stopped, so that the sentences behind the last fixes have had time
    // to arrive.
    const std::map<QString, QStringList> sent = watcher.rmcByTime();
    const QJsonArray fixes = program.events(QStringLiteral("fix"));
    int previousSecond = -1;
    for (qsizetype i = 0; i < fixes.size(); ++i) {
        const QJsonObject shown = fixes[i].toObject().value(QStringLiteral("readouts")).toObject();
        const QStringList hms = shown.value(QStringLiteral("Tijds")).toString().split(u':');
        ASSERT_EQ(hms.size(), 3) << "fix " << i;
        // Rebuilds the RMC time field from the read-out. The hour is converted and padded, so
        // "9:27:50" gives "092750".
        const QString time =
            QStringLiteral("%1%2%3").arg(hms[0].toInt(), 2, 10, QChar(u'0')).arg(hms[1], hms[2]);
        const auto rmc = sent.find(time);
        ASSERT_NE(rmc, sent.end()) << "fix " << i << " at " << time.toStdString() << " came from gpsd";
        const QStringList& f = rmc->second;
        const std::string where = "fix " + std::to_string(i) + ": " + f.join(u',').toStdString();
        const auto shownNumber = [&](const char* name) {
            return shown.value(QLatin1String(name)).toString().replace(u',', u'.').toDouble();
        };
        // The tolerance of 0.0002 degrees is 0.012 minutes, enough for the rounding of the
        // displayed value.
        EXPECT_NEAR(shownNumber("Latid"), nmeaDegrees(f[3], 2), 0.0002) << where;
        EXPECT_EQ(shown.value(QStringLiteral("NSText")).toString(), f[4]) << where;
        EXPECT_NEAR(shownNumber("Longi"), nmeaDegrees(f[5], 3), 0.0002) << where;
        EXPECT_EQ(shown.value(QStringLiteral("EWText")).toString(), f[6]) << where;
        // The speed is shown cut off, not rounded: 43.9 knots read 43.
        EXPECT_EQ(shown.value(QStringLiteral("Speed")).toString().toInt(), int(f[7].toDouble())) << where;
        EXPECT_EQ(shown.value(QStringLiteral("Smode")).toString(), "kts") << where;
        // The course is shown in whole degrees and may lie up to half a degree from the sentence.
        EXPECT_NEAR(shown.value(QStringLiteral("Koers")).toString().toInt(), f[8].toDouble(), 0.5) << where;
        // Nothing lost on the way through gpsd.
        const int second = hms[0].toInt() * 3600 + hms[1].toInt() * 60 + hms[2].toInt();
        if (previousSecond >= 0) {
            // Adding a day before the remainder carries the step over midnight: from 23:59:59 to
            // 00:00:01 is (1 - 86399 + 86400) % 86400 = 2.
            EXPECT_EQ((second - previousSecond + 86400) % 86400, 2) << where;
        }
        previousSecond = second;
    }
}

TEST_F(GpsdNavigation, AGpsdNotRunningOrGoneGivesTheReceiverBoxNamingIt)
{
    quint16 freePort = 0;
    {
        // Listening without a port lets the system pick a free one. The server closes at the end
        // of the block, so nothing listens there when the program connects and the connection is
        // refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        freePort = probe.serverPort();
    }
    linkCom1(QStringLiteral("gpsd://127.0.0.1:%1").arg(freePort));
    ASSERT_TRUE(start());
    must(QStringLiteral("click Navig1"));
    ASSERT_TRUE(program.waitFor([&] { return !program.events(QStringLiteral("messagebox")).isEmpty(); }));
    QStringList lines = lastBoxLines();
    EXPECT_EQ(lines.value(0), "WARNING!");
    EXPECT_EQ(lines.value(2), "The GPS receiver on COM1 cannot be reached.");
    EXPECT_EQ(lines.last(),
              QStringLiteral("System message: COM1 cannot be opened: gpsd at 127.0.0.1:%1 is not running "
                             "(connection refused).")
                  .arg(freePort));
    // No second click is needed: the failed opening itself takes the program out of navigation.
    ASSERT_TRUE(program.waitFor([&] { return !navigating(); }));

    // A gpsd that goes away while the program navigates through it.
    startReceiverThroughGpsd();
    // The same program runs on and has already shown a box, so the wait below looks for one more
    // than this count.
    const qsizetype boxes = program.events(QStringLiteral("messagebox")).size();
    must(QStringLiteral("click Navig1"));
    // The first half gave no fixes, so this counts those of the new connection. They prove that
    // data flowed before gpsd is ended.
    ASSERT_TRUE(program.waitFor([&] { return program.events(QStringLiteral("fix")).size() >= 5; }));
    ASSERT_EQ(::kill(pid_t(gpsd.pid), SIGTERM), 0);
    ASSERT_TRUE(program.waitFor([&] { return program.events(QStringLiteral("messagebox")).size() > boxes; }));
    lines = lastBoxLines();
    EXPECT_EQ(lines.value(2), "The GPS receiver on COM1 was disconnected.");
    EXPECT_EQ(lines.last(), QStringLiteral("System message: The connection to gpsd at 127.0.0.1:%1 on COM1 "
                                           "broke off: gpsd has gone away.")
                                .arg(gpsd.port));
    ASSERT_TRUE(program.waitFor([&] { return !navigating(); }));
    // Losing gpsd ends the navigation but must not take the program down.
    EXPECT_TRUE(program.running());
}

} // namespace
