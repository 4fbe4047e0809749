// One mode at a time in orbelin as a process, driven as a person would:
// PLAY pressed over and over during a play-back, RTE (a track file) and
// NAV in turn, STOP while navigation is still starting, and RTE into a
// track file while navigating. The call stack and the open files are read
// from the process.

#include "ProgramDriver.h"
#include "SimulatedReceiver.h"

#include "QtPrinters.h"
#include "TestApplication.h"
#include "navigator/route/RouteLog.h"
#include "navigator/route/RouteRecord.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");
const QString Simulator = QStringLiteral(TRAKON_BIN_DIR "/src/gpssim");
// The programs' clock starts here (ProgramDriver.h).
const QDateTime ClockStart(QDate(2026, 2, 3), QTime(9, 5, 7));
// The deepest stack that one mode loop with its nested handlers needs
// stays far below this; every nested loop adds several kB.
constexpr long StackGrowthLimitKb = 256;
constexpr int OpenFilesGrowthLimit = 4;

std::map<QString, QString> recordWith(const QString& sound, const QString& routeFileFormat)
{
    return {
        {"Language", "1"},       {"SoundOn", sound},
        {"SpeedUnit", "1"},      {"ScreenColour", "0"},
        {"RoutePlaySpeed", "1"}, {"CrossSize", "03"},
        {"BaudRate", "4800"},    {"Parity", "1"},
        {"DataBits", "8"},       {"ComPort", "1"},
        {"GmtOffset", "0"},      {"RouteSave", "0"},
        {"AutoMapSearch", "0"},  {"RouteFileFormat", routeFileFormat},
    };
}

// A route log of a drive of `records` fixes a second apart that ended an
// hour before the clock's start, in the navigator's blocks.
QByteArray routeLogOf(int records)
{
    QByteArray bytes;
    for (int i = 0, written = 0; i < records; ++i, ++written) {
        if (written % route::RouteBlockRecords == 0) {
            bytes += route::encodeRouteRecord({});
            ++written;
        }
        route::RouteRecord r;
        r.kind = 'M';
        r.time = route::secondsSince1995(ClockStart.addSecs(-3600 - records + i));
        r.latitudeLetter = 'N';
        r.latitude = 52.0 + i * 0.0001;
        r.longitudeLetter = 'E';
        r.longitude = 4.0 + i * 0.0001;
        r.speedKnots = 20;
        r.speedUnit = '1';
        r.course = 45;
        bytes += route::encodeRouteRecord(r);
    }
    return bytes;
}

// A decimal-degree track file of `points` points a second apart.
QByteArray trackOf(int points)
{
    QByteArray file = "H  decimal-degree track\r\n";
    for (int n = 0; n < points; ++n)
        file += QStringLiteral("T     52,%1   04,5000000    2024-05-01 14:00:%2\r\n")
                    .arg(n * 100, 7, 10, QLatin1Char('0'))
                    .arg(n % 60, 2, 10, QLatin1Char('0'))
                    .toLatin1();
    return file;
}

class ModeSwitchProgram : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }

    void startWith(const std::map<QString, QString>& record, int promptMs = 100)
    {
        install.link(u"drive_c/TRAKON/Orbelin.exe"_s, Orbelin);
        install.writePrompts(promptMs);
        install.writeRecord(record);
        ASSERT_TRUE(program.start(Orbelin, install, install.trakonFolder()));
        ASSERT_TRUE(program.waitForWindow());
    }
    void receiverOnCom1()
    {
        ASSERT_TRUE(
            receiver.start(Simulator, install.root(),
                           {u"--demo-route"_s, u"--rate"_s, u"5"_s, u"--loop"_s, u"--baud"_s, u"38400"_s}));
    }
    QString lastPrompt()
    {
        const QStringList prompts = program.prompts();
        return prompts.isEmpty() ? QString() : prompts.last();
    }
    // NAV, and the first fix after mark.
    void navigate(qsizetype mark = 0)
    {
        program.must(u"click Navig1"_s);
        ASSERT_TRUE(program.waitFor([&] { return !program.events(u"fix"_s, mark).isEmpty(); }, 20000));
    }
    // The first STOP ends navigation only, the second the program.
    void stopNavigationThenQuit()
    {
        program.must(u"click cmdQuit"_s);
        ASSERT_TRUE(program.waitFor([&] { return !var("NavigationActive"); }));
        QThread::msleep(500);
        EXPECT_TRUE(program.running()) << "the first STOP ends navigation only";
        program.must(u"click cmdQuit"_s);
        EXPECT_EQ(program.waitForExit(), 0);
    }
    bool var(const char* name) { return program.vars()[QLatin1String(name)].toBool(); }
    QString status() { return program.widget(u"Label6"_s)[u"text"_s].toString(); }
    // The program answers and has one mode loop's stack and files.
    void expectOneLoop(long stackBefore, int filesBefore)
    {
        ASSERT_TRUE(program.running());
        EXPECT_LT(driver::stackKb(program.pid()) - stackBefore, StackGrowthLimitKb);
        EXPECT_LE(driver::openFiles(program.pid()) - filesBefore, OpenFilesGrowthLimit);
    }

    driver::Installation install;
    driver::Program program;
    driver::SimulatedReceiver receiver;
};

} // namespace

TEST_F(ModeSwitchProgram, PlayPressedTenThousandTimesKeepsOnePlayBack)
{
    install.write(u"drive_c/TRAKON/ROUTE1.KVL"_s, routeLogOf(3000));
    startWith(recordWith(u"0"_s, u"0"_s));
    program.must(u"click Command1"_s);
    program.must(u"click Play1"_s);
    ASSERT_TRUE(program.waitFor([&] { return !program.events(u"point"_s).isEmpty(); }));
    const long stackBefore = driver::stackKb(program.pid());
    const int filesBefore = driver::openFiles(program.pid());
    ASSERT_GT(stackBefore, 0);

    for (int press = 0; press < 10000; ++press)
        ASSERT_TRUE(program.send(u"click Play1"_s)[u"ok"_s].toBool()) << press;
    // Each press starts the play-back anew: it still runs, from its start.
    const qsizetype mark = program.mark();
    ASSERT_TRUE(program.waitFor([&] { return !program.events(u"point"_s, mark).isEmpty(); }));
    EXPECT_TRUE(var("RouteModeActive"));
    expectOneLoop(stackBefore, filesBefore);

    program.must(u"click cmdQuit"_s); // ends the play-back and closes the panel
    ASSERT_TRUE(program.waitFor([&] { return !var("RouteModeActive"); }));
    EXPECT_TRUE(program.running());
    program.must(u"click cmdQuit"_s);
    EXPECT_EQ(program.waitForExit(), 0);
}

TEST_F(ModeSwitchProgram, TrackDisplayAndNavigationInTurnKeepOneLoop)
{
    install.write(u"drive_c/GPS/DRIVE.txt"_s, trackOf(600));
    startWith(recordWith(u"0"_s, u"1"_s));
    receiverOnCom1();
    navigate();
    const long stackBefore = driver::stackKb(program.pid());
    const int filesBefore = driver::openFiles(program.pid());

    for (int pair = 0; pair < 5000; ++pair) { // ten thousand presses
        program.must(u"file C:\\GPS\\DRIVE.txt"_s);
        ASSERT_TRUE(program.send(u"click Command1"_s)[u"ok"_s].toBool()) << pair;
        ASSERT_TRUE(program.send(u"click Navig1"_s)[u"ok"_s].toBool()) << pair;
    }
    // The last NAV: navigation runs, fixes come.
    const qsizetype mark = program.mark();
    ASSERT_TRUE(program.waitFor([&] { return !program.events(u"fix"_s, mark).isEmpty(); }, 20000));
    EXPECT_TRUE(var("NavigationActive"));
    EXPECT_FALSE(var("RouteModeActive"));
    expectOneLoop(stackBefore, filesBefore);

    stopNavigationThenQuit();
}

TEST_F(ModeSwitchProgram, StopWhileTheNavigationPromptPlaysStopsNavigation)
{
    // Prompts of 1.5 s: STOP comes while "Navig1" still plays.
    startWith(recordWith(u"1"_s, u"0"_s), 1500);
    receiverOnCom1();
    program.must(u"click Navig1"_s);
    ASSERT_TRUE(program.waitFor([&] { return lastPrompt().endsWith(u"Navig1.WAV"_s); }));
    program.must(u"click cmdQuit"_s);
    ASSERT_TRUE(program.waitFor([&] { return lastPrompt().endsWith(u"Navig2.WAV"_s); }));
    const qsizetype mark = program.mark();
    QThread::msleep(3000); // both prompts over, and fixes would have come
    EXPECT_FALSE(var("NavigationActive"));
    EXPECT_TRUE(program.events(u"fix"_s).isEmpty()) << "navigation never ran";
    EXPECT_TRUE(program.events(u"serial"_s).isEmpty()) << "the port was never opened";
    EXPECT_TRUE(program.events(u"status"_s, mark).isEmpty()) << status().toStdString();
    EXPECT_EQ(status(), " NAVIGATION STOPPED");

    // NAV now navigates; STOP ends it and not the program.
    navigate();
    stopNavigationThenQuit();
}

TEST_F(ModeSwitchProgram, TrackFileWhileNavigatingEndsNavigationFirst)
{
    install.write(u"drive_c/GPS/DRIVE.txt"_s, trackOf(20));
    startWith(recordWith(u"0"_s, u"1"_s));
    receiverOnCom1();
    navigate();

    program.must(u"file C:\\GPS\\DRIVE.txt"_s);
    program.must(u"click Command1"_s);
    ASSERT_TRUE(
        program.waitFor([&] { return program.statusTexts().contains(u" ROUTE-PLAY READY "_s); }, 30000));
    // The port closed before the first point was shown; no fix after it.
    const QJsonArray events = program.events();
    qint64 closedAt = -1, firstPointAt = -1, lastFixAt = -1;
    for (const QJsonValue& e : events) {
        const QString type = e[u"type"_s].toString();
        const qint64 t = e[u"t"_s].toInteger();
        if (type == u"serial"_s && e[u"action"_s].toString() == u"close"_s)
            closedAt = t;
        if (type == u"point"_s && firstPointAt < 0)
            firstPointAt = t;
        if (type == u"fix"_s)
            lastFixAt = t;
    }
    ASSERT_GE(closedAt, 0) << "navigation ended";
    ASSERT_GE(firstPointAt, 0);
    EXPECT_LE(closedAt, firstPointAt);
    EXPECT_LE(lastFixAt, closedAt);
    const qsizetype mark = program.mark();
    QThread::msleep(1500);
    EXPECT_TRUE(program.events(u"fix"_s, mark).isEmpty());
    EXPECT_FALSE(var("NavigationActive"));
    EXPECT_FALSE(var("RouteModeActive"));

    // NAV navigates once more; STOP ends it and not the program.
    navigate(mark);
    stopNavigationThenQuit();
}
