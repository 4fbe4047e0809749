// Live navigation of orbelin as a process, fed by gpssim on a
// pseudo-terminal linked as COM1 of the installation: the demo drive with
// its route log, spoken reports and moving map; the recorded receivers
// replayed through the program; and the ways a running navigation ends.

#include "ProgramDriver.h"
#include "SimulatedReceiver.h"

#include "FixEvents.h"
#include "NmeaOracle.h"
#include "QtPrinters.h"
#include "TestApplication.h"
#include "navigator/map/GeoToPixel.h"
#include "navigator/map/ZoomGeometry.h"
#include "navigator/route/RouteLog.h"
#include "navigator/route/RouteRecord.h"
#include "navigator/voice/PromptClip.h"
#include "navigator/voice/ReportClips.h"
#include "navigator/voice/WordClips.h"

#include <gtest/gtest.h>

#include <set>

#include <csignal>

namespace {

const QString Orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");
const QString Simulator = QStringLiteral(TRAKON_BIN_DIR "/src/gpssim");
const QString Installer = QStringLiteral(TRAKON_BIN_DIR "/src/trakon-install");
// A block is a record of zeros and then 501 fix records. The cast comes first, so the product is
// formed in 64 bits.
constexpr qint64 BlockBytes = qint64(route::RouteBlockRecords) * route::RouteRecordSize;

// Sound and route saving are off here, so a test that looks at the route log has to set RouteSave
// to 1 in a copy, as the one with the signals does.
const std::map<QString, QString> EnglishRecord{
    {"Language", "1"},    {"SoundOn", "0"},   {"SpeedUnit", "1"},     {"ScreenColour", "0"},
    {"BaudRate", "4800"}, {"Parity", "1"},    {"DataBits", "8"},      {"ComPort", "1"},
    {"GmtOffset", "0"},   {"RouteSave", "0"}, {"AutoMapSearch", "0"}, {"CrossSize", "03"},
};

QString str(const QJsonObject& o, const char* name)
{
    return o.value(QLatin1String(name)).toString();
}

class LiveNavigation : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }

    void minimalInstallation(const std::map<QString, QString>& record = EnglishRecord)
    {
        install.link(QStringLiteral("drive_c/TRAKON/Orbelin.exe"), Orbelin);
        install.writePrompts();
        install.writeRecord(record);
    }
    bool start() { return program.start(Orbelin, install, install.trakonFolder()); }
    void must(const QString& command) { program.must(command); }
    QJsonValue var(const char* name) { return program.vars().value(QLatin1String(name)); }
    bool navigating() { return var("NavigationActive").toBool(); }
    // The last serial event is the port's close.
    bool portClosed()
    {
        const QJsonArray serial = program.events(QStringLiteral("serial"));
        // The test for an empty list must come first, as last() needs an element. A close from an
        // earlier drive would count too, so callers ask once fixes of the current drive have come
        // in and its open event is behind them.
        return !serial.isEmpty() && str(serial.last().toObject(), "action") == "close";
    }
    bool receive(driver::SimulatedReceiver& receiver, const QStringList& arguments)
    {
        return receiver.start(Simulator, install.root(), arguments);
    }

    driver::Installation install;
    driver::Program program;
};

TEST_F(LiveNavigation, DemoDriveFillsTheRouteLogSpeaksAndMovesTheMap)
{
    // The real installation: the spoken prompt set and the demo maps.
    ASSERT_EQ(QProcess::execute(Installer, {install.root(), QStringLiteral("--language"),
                                            QStringLiteral("en"), QStringLiteral("--demo"),
                                            QStringLiteral("--gmt-offset"), QStringLiteral("1")}),
              0);
    // The installer's record is read back for two uses: to check the defaults of a new
    // installation, and below to work out which clips a report should hold.
    settings::SettingsRecord record(settings::Reader::SettingsProgram);
    record.overlay(install.read(driver::Installation::recordFile()));
    const settings::SettingsValues first = record.parse();
    ASSERT_EQ(first.RouteSave, "1") << "a new installation saves routes";
    ASSERT_EQ(first.SoundOn, "1");
    ASSERT_EQ(first.ComPort.trimmed(), "1");
    const QByteArray soundFolder = "drive_c/TRAKON/SOUND/";

    ASSERT_TRUE(start());
    ASSERT_TRUE(program.waitForWindow());
    must(QStringLiteral("file C:\\KAARTEN\\REGIO.bmp"));
    must(QStringLiteral("click Command2"));
    // The region map: 51.62 to 52.58 N.
    ASSERT_TRUE(program.waitFor([&] { return var("MapTop").toDouble() == 52.58; }));
    // The level reached, 2, is the one the expected scroll positions are worked out for at the end
    // of the test.
    for (int level = 1; level <= 2; ++level) {
        must(QStringLiteral("click ZoomI"));
        ASSERT_TRUE(program.waitFor([&] { return var("ZoomLevel").toInt() == level; }));
    }
    ASSERT_EQ(program.widget(QStringLiteral("Check1")).value(QStringLiteral("value")).toInt(), 1)
        << "moving map on";

    // 120 s at 5 fixes a second, ten seconds of route a real second: from
    // Amsterdam past Utrecht, on the region map all the way. The receiver
    // stays on the line until navigation has stopped.
    constexpr int Fixes = 600;
    // A fix every 1/5 s at ten times speed is 2 s of route, so 600 fixes cover 1200 s, or 20
    // minutes, of driving.
    driver::SimulatedReceiver receiver;
    ASSERT_TRUE(receive(receiver, {"--demo-route", "--rate", "5", "--speedup", "10", "--wait"}));
    must(QStringLiteral("click Navig1"));
    const QString routeLog = install.hostPath(QStringLiteral("drive_c/TRAKON/ROUTE1.KVL"));
    std::set<qint64> logSizes;
    std::set<int> scrolls;
    QElapsedTimer drive;
    drive.start();
    // 600 fixes at 200 ms take 120 s; twice that is allowed. If the time runs out the loop just
    // ends, and the count of fixes below fails the test.
    while (program.events(QStringLiteral("fix")).size() < Fixes && drive.elapsed() < 2 * Fixes * 200) {
        // Before the first block is written the file may not exist; its size then reads as 0,
        // which passes below as a whole number of blocks.
        logSizes.insert(QFileInfo(routeLog).size());
        // Both scroll positions are packed into one number, so that a move in either direction
        // counts as a new view: 120 across and 45 down give 1200045. Pairs stay apart while the
        // vertical value is below 10000.
        scrolls.insert(program.widget(QStringLiteral("HScroll3")).value(QStringLiteral("value")).toInt() *
                           10000 +
                       program.widget(QStringLiteral("VScroll3")).value(QStringLiteral("value")).toInt());
        QThread::msleep(1000);
    }
    must(QStringLiteral("click Navig1"));
    ASSERT_TRUE(program.waitFor([&] { return portClosed(); }));
    receiver.stop();
    EXPECT_TRUE(program.events(QStringLiteral("messagebox")).isEmpty())
        << "no port trouble: "
        << QJsonDocument(program.events(QStringLiteral("messagebox"))).toJson().toStdString();

    // Read after the port has closed, so the list no longer grows. The loop looks about once a
    // second, so more than 600 fixes may have come in; the log size below is worked out from the
    // real count.
    const QJsonArray fixes = program.events(QStringLiteral("fix"));
    ASSERT_GE(fixes.size(), Fixes);
    // No sentence lost: each fix is two route seconds after the one before.
    const auto secondOfDay = [](const QString& tijds) {
        const QStringList hms = tijds.split(u':');
        return hms.value(0).toInt() * 3600 + hms.value(1).toInt() * 60 + hms.value(2).toInt();
    };
    // Adding a day before the remainder keeps the step right across midnight: from 23:59:59 to
    // 00:00:01 is 1 - 86399 + 86400 = 2.
    for (qsizetype i = 1; i < fixes.size(); ++i)
        EXPECT_EQ(
            (secondOfDay(fixEventReadouts(fixes[i]).Tijds) - secondOfDay(fixEventReadouts(fixes[i - 1]).Tijds) + 86400) %
                86400,
            2)
            << "fix " << i;

    // Route log: whole blocks only, at every look; one block of the first
    // 501 fixes, opened by the zero record, and the rest of the drive in a
    // block of its own when navigation stopped.
    for (const qint64 size : logSizes)
        EXPECT_EQ(size % BlockBytes, 0) << size;
    const QByteArray log = install.read(QStringLiteral("drive_c/TRAKON/ROUTE1.KVL"));
    // Fixes divided by the 501 places of a block, rounded up: 600 fixes give (600 + 500) / 501 = 2
    // blocks, and a third would begin with fix 1003.
    ASSERT_EQ(log.size(),
              BlockBytes * ((fixes.size() + route::RouteBlockRecords - 2) / (route::RouteBlockRecords - 1)));
    EXPECT_EQ(log.left(route::RouteRecordSize), QByteArray(route::RouteRecordSize, '\0'));
    double previousTime = 0;
    // Record 0 is the zero record, so record n holds fix n - 1. The block's last record, 501,
    // needs fixes[500], which the check for 600 fixes guarantees.
    for (int n = 1; n < route::RouteBlockRecords; ++n) {
        const auto r = route::decodeRouteRecord(log.mid(n * route::RouteRecordSize));
        ASSERT_TRUE(r);
        const gps::FixReadouts shown = fixEventReadouts(fixes[n - 1]);
        const std::string where = "record " + std::to_string(n);
        EXPECT_EQ(r->kind, 'M') << where;
        EXPECT_EQ(r->latitudeLetter, 'N') << where;
        EXPECT_EQ(r->longitudeLetter, 'E') << where;
        EXPECT_NEAR(r->latitude, text::toNumber(shown.Latid).value_or(0), 1e-9) << where;
        EXPECT_NEAR(r->longitude, text::toNumber(shown.Longi).value_or(0), 1e-9) << where;
        EXPECT_EQ(r->course, shown.Koers.toInt()) << where;
        EXPECT_EQ(r->speedUnit, '1') << where;
        EXPECT_GE(r->time, previousTime) << where;
        previousTime = r->time;
    }
    EXPECT_NE(route::decodeRouteRecord(log.mid(route::RouteRecordSize))->latitude,
              route::decodeRouteRecord(log.mid(501 * route::RouteRecordSize))->latitude)
        << "the vehicle moved";

    // Spoken reports: each sentence is the clips of the report of its fix,
    // read from the installed prompt files.
    const auto clip = [&](const QString& name) {
        const QByteArray file = install.read(QString::fromLatin1(soundFolder) + name + ".WAV");
        return voice::promptClip(file, file.size());
    };
    // Builds the sound a report should have from the read-outs of its fix: the clips are joined in
    // the order reportClips gives, each read from the file its source names. The unit word comes
    // from the settings record, so the expected sound follows the installed unit.
    const auto sentenceOf = [&](const gps::FixReadouts& shown) {
        QByteArray sound;
        for (const voice::ReportClip& c : voice::reportClips(shown, first)) {
            using S = voice::ReportClip::Source;
            const QString name = c.source == S::Prompt         ? c.name
                                 : c.source == S::UnitWord     ? settings::speedUnitWord(first.speedUnit())
                                 : c.source == S::CourseWord   ? voice::CourseWord
                                 : c.source == S::DegreesWord  ? voice::DegreesWord
                                 : c.source == S::PositionWord ? voice::PositionWord
                                                               : voice::CommaWord;
            sound += clip(name);
        }
        return sound;
    };
    int sentences = 0;
    // A sentence event comes before the event of the fix it speaks. It is held here until the next
    // fix and then checked against that one; a fix with nothing pending was not spoken and is
    // passed over.
    QJsonObject pendingSentence;
    QByteArray lastSound;
    for (const auto& event : program.events()) {
        const QJsonObject e = event.toObject();
        if (str(e, "type") == "sentence") {
            pendingSentence = e;
        } else if (str(e, "type") == "fix" && !pendingSentence.isEmpty()) {
            // The sentence is written within the steps of the fix it speaks.
            lastSound = sentenceOf(fixEventReadouts(e));
            // Just the length is compared during the drive, as the sentences share one file name
            // and a later one replaces the earlier.
            EXPECT_EQ(pendingSentence.value(QStringLiteral("bytes")).toInteger(), lastSound.size())
                << str(e.value(QStringLiteral("readouts")).toObject(), "Speed").toStdString();
            EXPECT_EQ(str(pendingSentence, "path"), "C:\\TRAKON\\SOUND\\Algem1.WAV");
            pendingSentence = {};
            ++sentences;
        }
    }
    EXPECT_GE(sentences, 10) << "reports follow each other while the drive goes on";
    const QByteArray lastFile = install.read(QString::fromLatin1(soundFolder) + "Algem1.WAV");
    // The last sentence is still on disk, so here the bytes themselves are compared, from behind
    // the header, which the joined clips do not include.
    EXPECT_EQ(lastFile.mid(voice::PromptHeaderSize), lastSound) << "the last sentence file holds its clips";

    // The moving map: the view scrolled along, and it stands centred on the
    // last fix (within the scroll range).
    EXPECT_GE(scrolls.size(), 5u) << "the view follows the vehicle";
    const QJsonObject vars = program.vars();
    // The map state is put together from the program's own figures, so that the expected scroll
    // position can be computed here with the map code. The two flags are set by hand, as they are
    // not read from the program.
    map::MapState shownMap;
    shownMap.MapWidth = vars.value(QStringLiteral("MapWidth")).toInt();
    shownMap.MapHeight = vars.value(QStringLiteral("MapHeight")).toInt();
    shownMap.MapTop = vars.value(QStringLiteral("MapTop")).toDouble();
    shownMap.MapBottom = vars.value(QStringLiteral("MapBottom")).toDouble();
    shownMap.MapLeft = vars.value(QStringLiteral("MapLeft")).toDouble();
    shownMap.MapRight = vars.value(QStringLiteral("MapRight")).toDouble();
    shownMap.MapLoaded = true;
    shownMap.MapCalibrated = true;
    const gps::FixReadouts last = fixEventReadouts(fixes.last());
    const map::TypedPosition shown = map::readTypedPosition({last.Latid, last.Longi, last.NSText, last.EWText});
    ASSERT_TRUE(shown.position);
    const map::GeoPlacement placed = map::geoToPixel(*shown.position, shownMap, {});
    ASSERT_EQ(placed.outcome, map::GeoPlacement::Outcome::InRange);
    const map::ZoomClip zoom = map::zoomClip(2, shownMap.MapWidth, shownMap.MapHeight);
    EXPECT_EQ(program.widget(QStringLiteral("HScroll3")).value(QStringLiteral("value")).toInt(),
              map::centredScroll(placed.marker.x, shownMap.MapWidth, 2, zoom.horizontalMaximum));
    EXPECT_EQ(program.widget(QStringLiteral("VScroll3")).value(QStringLiteral("value")).toInt(),
              map::centredScroll(placed.marker.y, shownMap.MapHeight, 2, zoom.verticalMaximum));
}

TEST_F(LiveNavigation, RecordedReceiversReplayedIntoTheProgramMatchTheirOracles)
{
    minimalInstallation();
    ASSERT_TRUE(start());
    ASSERT_TRUE(program.waitForWindow());
    int compared = 0;
    for (const QString& chk : oracle::oracleFiles()) {
        const std::string name = chk.toStdString();
        const std::vector<oracle::OracleRmc> rmcs = oracle::oracleRmcs(chk);
        // One program runs through all the logs, so its list of fixes keeps growing. With 250
        // fixes seen and 40 sentences in the next log, the wait is for 290, and fixes 250 to 289
        // are compared.
        const qsizetype seen = program.events(QStringLiteral("fix")).size();
        // Looped, so that the line stays up until every fix has been taken;
        // a fast line, so that no cycle is left out.
        driver::SimulatedReceiver receiver;
        ASSERT_TRUE(receive(receiver, {"--log", QStringLiteral(TRAKON_TEST_DATA "/nmea/") + chk.chopped(4),
                                       "--rate", "100", "--baud", "1000000", "--loop", "--wait"}))
            << name;
        must(QStringLiteral("click Navig1"));
        ASSERT_TRUE(program.waitFor([&] {
            return program.events(QStringLiteral("fix")).size() >= seen + qsizetype(rmcs.size());
        })) << name;
        // Navigation has to be stopped and the port closed before the receiver goes at the end of
        // this round; a line lost while navigating could bring up a message box, and the check
        // after the loop would fail.
        must(QStringLiteral("click Navig1"));
        ASSERT_TRUE(program.waitFor([&] { return portClosed(); })) << name;
        const QJsonArray fixes = program.events(QStringLiteral("fix"));
        // An invalid sentence is not compared but still has its place in the list of fixes, so i
        // has to count it to keep the two lists in step. Looping can bring more fixes than the log
        // has sentences; the surplus is left alone.
        for (size_t i = 0; i < rmcs.size(); ++i) {
            if (!rmcs[i].valid)
                continue;
            ++compared;
            oracle::expectReadoutsMatch(fixEventReadouts(fixes[seen + qsizetype(i)]), rmcs[i],
                                        name + ": " + rmcs[i].line.toStdString());
        }
        EXPECT_TRUE(program.running()) << name;
    }
    // Without this floor an empty list of oracle files would pass with nothing compared.
    EXPECT_GT(compared, 100) << "the logs hold well over a hundred valid fixes";
    EXPECT_TRUE(program.events(QStringLiteral("messagebox")).isEmpty()) << "no port trouble on the way";
}

TEST_F(LiveNavigation, StopAPositionBoxNavAndEscapeEndARunningNavigation)
{
    minimalInstallation();
    ASSERT_TRUE(start());
    ASSERT_TRUE(program.waitForWindow());
    struct Row {
        QString command;
        bool programEnds;
        const char* reason;
    };
    // The Escape row has to be last: one program serves all the rows, and it is gone after that
    // one.
    const Row rows[] = {
        {QStringLiteral("click cmdQuit"), false, "STOP with a mode running ends the mode"},
        {QStringLiteral("click Latid"), false, "a click on a position box"},
        {QStringLiteral("click Ytext"), false, "and on the map pixel boxes"},
        {QStringLiteral("click Navig1"), false, "NAV again"},
        {QStringLiteral("key {ESC}"), true, "Escape ends the program, navigation with it"},
    };
    for (const Row& row : rows) {
        // Unpaced, so that the program is busy with sentences when the
        // command comes; gpssim ends as soon as the port is let go.
        driver::SimulatedReceiver receiver;
        ASSERT_TRUE(receive(receiver, {"--demo-route", "--unpaced", "--loop"})) << row.reason;
        const qsizetype seen = program.events(QStringLiteral("fix")).size();
        must(QStringLiteral("click Navig1"));
        ASSERT_TRUE(program.waitFor([&] { return program.events(QStringLiteral("fix")).size() > seen + 20; }))
            << row.reason;
        must(row.command);
        EXPECT_TRUE(receiver.waitForEnd(10000)) << "the port is closed: " << row.reason;
        if (row.programEnds) {
            EXPECT_EQ(program.waitForExit(), 0) << row.reason;
            continue;
        }
        ASSERT_TRUE(program.waitFor([&] { return !navigating(); })) << row.reason;
        // The box may hold more text before it, so just the last 16 characters are compared, the
        // length of "Closing Com port".
        EXPECT_EQ(program.widget(QStringLiteral("Text1"))
                      .value(QStringLiteral("text"))
                      .toString()
                      .trimmed()
                      .right(16),
                  "Closing Com port")
            << row.reason;
        const QJsonArray serial = program.events(QStringLiteral("serial"));
        ASSERT_FALSE(serial.isEmpty());
        EXPECT_EQ(str(serial.last().toObject(), "action"), "close") << row.reason;
        EXPECT_EQ(program.statusTexts().last(), " NAVIGATION STOPPED") << row.reason;
        EXPECT_TRUE(program.running()) << row.reason;
    }
}

TEST_F(LiveNavigation, EscapeSignalsAndAKillEndTheProgramWithTheDriveSaved)
{
    struct Row {
        QString end;
        int fixes;
        qint64 logBlocks; // in the log after this row and the ones before
        const char* reason;
    };
    // The counts add up from row to row, with 501 fixes to a block and a new block for each drive:
    // 324 fixes take 1; 721 need 2 more, as 721 - 501 = 220 are left over, which makes 3; the
    // drives of 40 add one each. The SIGKILL row has to be last, as a later row's start would take
    // its block in and change the count.
    const Row rows[] = {
        {QStringLiteral("key {ESC}"), 324, 1, "Escape: a short drive fills a block of its own"},
        {QStringLiteral("SIGTERM"), 721, 3, "SIGTERM: the full block, then the 220 fixes after it"},
        {QStringLiteral("SIGINT"), 40, 4, "Ctrl-C in the terminal ends it as cleanly"},
        {QStringLiteral("SIGHUP"), 40, 5, "and so does the terminal closing"},
        {QStringLiteral("SIGKILL"), 40, 6,
         "killed: the next start takes the journal of the unfinished block in"},
    };
    const std::map<QString, int> endSignals{{QStringLiteral("SIGTERM"), SIGTERM},
                                            {QStringLiteral("SIGINT"), SIGINT},
                                            {QStringLiteral("SIGHUP"), SIGHUP},
                                            {QStringLiteral("SIGKILL"), SIGKILL}};
    // The shared record is const, so a copy gets route saving switched on; the block counts above
    // depend on it.
    std::map<QString, QString> record = EnglishRecord;
    record["RouteSave"] = "1";
    minimalInstallation(record);
    for (const Row& row : rows) {
        program.stop(); // the connection to the last row's program
        ASSERT_TRUE(start()) << row.reason;
        ASSERT_TRUE(program.waitForWindow()) << row.reason;
        driver::SimulatedReceiver receiver;
        // --fixes ends the drive after the exact number the block count is based on, and --wait
        // keeps the line up afterwards, so that the program is ended with navigation still
        // running.
        ASSERT_TRUE(receive(receiver, {"--demo-route", "--fixes", QString::number(row.fixes), "--rate", "100",
                                       "--baud", "1000000", "--wait"}))
            << row.reason;
        const qsizetype seen = program.events(QStringLiteral("fix")).size();
        must(QStringLiteral("click Navig1"));
        ASSERT_TRUE(program.waitFor([&] {
            return program.events(QStringLiteral("fix")).size() >= seen + row.fixes;
        })) << row.reason;
        EXPECT_TRUE(navigating()) << row.reason << ": the drive is still on when the program ends";
        // A program can handle SIGTERM, SIGINT and SIGHUP and finish its work; SIGKILL cannot be
        // caught, so nothing of it runs at the end. Escape is not in the map and goes out as a
        // command.
        if (const auto signal = endSignals.find(row.end); signal != endSignals.end())
            ASSERT_EQ(::kill(pid_t(program.pid()), signal->second), 0);
        else
            must(row.end);
        const int exitCode = program.waitForExit();
        if (row.end != "SIGKILL") {
            EXPECT_EQ(exitCode, 0) << row.reason << ": a clean end";
        }
        receiver.stop();
        const QByteArray log = install.read(QStringLiteral("drive_c/TRAKON/ROUTE1.KVL"));
        // The killed program could not write out its open block: the last row expects 6 - 1 = 5
        // blocks for now, and the sixth after the next start.
        EXPECT_EQ(log.size(), (row.end == "SIGKILL" ? row.logBlocks - 1 : row.logBlocks) * BlockBytes)
            << row.reason;
    }
    // The last drive's block comes in with the next start.
    program.stop();
    ASSERT_TRUE(start());
    ASSERT_TRUE(program.waitForWindow());
    // Read once the window is up, so the block must have been taken in by then.
    const QByteArray log = install.read(QStringLiteral("drive_c/TRAKON/ROUTE1.KVL"));
    EXPECT_EQ(log.size(), rows[std::size(rows) - 1].logBlocks * BlockBytes) << "the killed drive's block";
    EXPECT_FALSE(QFile::exists(install.hostPath(QStringLiteral("drive_c/TRAKON/ROUTE1.KVJ"))));
    must(QStringLiteral("key {ESC}"));
    program.waitForExit();
}

} // namespace
