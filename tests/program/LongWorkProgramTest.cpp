// Long work that must not hold the window: a large GPX track read before
// its first point, and a play-back that first passes gigabytes of route
// log older than its start moment. The program answers the automation port
// (which it serves only when the window has its turn) all along, shows how
// far it is on the status line, and STOP ends the work at once.

#include "ProgramDriver.h"

#include "QtPrinters.h"
#include "TestApplication.h"
#include "navigator/route/RouteRecord.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");
// Far more than a turn of the window takes, far less than the seconds the
// work takes.
constexpr qint64 LongestAnswerMs = 500;

class LongWorkProgram : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }

    void start(const QString& routeFileFormat)
    {
        install.link(u"drive_c/TRAKON/Orbelin.exe"_s, Orbelin);
        install.writePrompts();
        install.writeRecord({{"Language", "1"},
                             {"SoundOn", "0"},
                             {"RoutePlaySpeed", "1"},
                             {"RouteFileFormat", routeFileFormat}});
        ASSERT_TRUE(program.start(Orbelin, install, install.trakonFolder()));
        ASSERT_TRUE(program.waitForWindow());
    }
    // Asks for the status line until until() holds; the longest answer.
    qint64 longestAnswerUntil(const std::function<bool(const QString& status)>& until, int timeoutMs = 60000)
    {
        qint64 longest = 0;
        QElapsedTimer overall;
        overall.start();
        while (overall.elapsed() < timeoutMs) {
            QElapsedTimer answer;
            answer.start();
            const QString status = program.widget(u"Label6"_s)[u"text"_s].toString();
            longest = std::max(longest, answer.elapsed());
            if (until(status))
                break;
        }
        return longest;
    }
    // STOP, and how long until the status line says the play has stopped.
    qint64 stopMs()
    {
        QElapsedTimer stopping;
        stopping.start();
        program.must(u"click cmdQuit"_s);
        EXPECT_TRUE(program.waitFor(
            [&] { return program.widget(u"Label6"_s)[u"text"_s].toString() == u" ROUTE-PLAY STOPPED "_s; }));
        return stopping.elapsed();
    }

    // STOP during the work ends it at once: nothing is shown, route mode
    // is off; the next STOP ends the program.
    void stopEndsTheWork()
    {
        EXPECT_LT(stopMs(), 1000);
        QThread::msleep(300);
        EXPECT_TRUE(program.events(u"point"_s).isEmpty()) << "nothing is shown after STOP";
        EXPECT_FALSE(program.vars()[u"RouteModeActive"_s].toBool());
        program.must(u"click cmdQuit"_s);
        EXPECT_EQ(program.waitForExit(), 0);
    }

    driver::Installation install;
    driver::Program program;
};

} // namespace

TEST_F(LongWorkProgram, ALargeGpxTrackIsReadWithTheWindowAnswering)
{
    // About 90 MB: more than a second to read.
    QByteArray gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n";
    const int points = 1000000;
    gpx.reserve(points * 90);
    for (int n = 0; n < points; ++n)
        gpx += QStringLiteral("<trkpt lat=\"52.%1\" lon=\"4.5\"><time>2024-05-01T14:%2:%3Z</time></trkpt>\n")
                   .arg(n, 7, 10, QLatin1Char('0'))
                   .arg((n / 60) % 60, 2, 10, QLatin1Char('0'))
                   .arg(n % 60, 2, 10, QLatin1Char('0'))
                   .toLatin1();
    gpx += "</trkseg></trk></gpx>\n";
    install.write(u"drive_c/GPS/LARGE.gpx"_s, gpx);
    gpx.clear();
    start(u"1"_s);

    program.must(u"file C:\\GPS\\LARGE.gpx"_s);
    program.must(u"click Command1"_s);
    const qint64 longest = longestAnswerUntil(
        [](const QString& status) { return status.startsWith(u" READING TRACK-FILE "_s); });
    EXPECT_LT(longest, LongestAnswerMs);
    ASSERT_TRUE(program.statusTexts().filter(u" READING TRACK-FILE "_s).size() > 0)
        << "the read takes more than a second: its progress shows";
    EXPECT_TRUE(program.events(u"point"_s).isEmpty()) << "still reading";

    stopEndsTheWork();
}

TEST_F(LongWorkProgram, APlayBackPassesGigabytesOfOlderRecordsWithTheWindowAnswering)
{
    // Four gigabytes of empty records (a sparse file: no disk is used), then a
    // short drive.
    {
        install.write(u"drive_c/TRAKON/ROUTE1.KVL"_s, QByteArray());
        QFile log(install.hostPath(u"drive_c/TRAKON/ROUTE1.KVL"_s));
        ASSERT_TRUE(log.open(QIODevice::ReadWrite));
        const qint64 empty = (qint64(4) << 30) / route::RouteRecordSize * route::RouteRecordSize;
        ASSERT_TRUE(log.resize(empty));
        log.seek(empty);
        for (int i = 0; i < 5; ++i) {
            route::RouteRecord r;
            r.kind = 'M';
            r.time = route::secondsSince1995(QDateTime(QDate(2026, 2, 3), QTime(8, 0, i)));
            r.latitudeLetter = 'N';
            r.latitude = 52;
            r.longitudeLetter = 'E';
            r.longitude = 4;
            log.write(route::encodeRouteRecord(r));
        }
    }
    start(u"0"_s);
    program.must(u"click Command1"_s);
    // Two hours back: the drive qualifies, the empty records are passed over.
    program.must(u"setvalue HScroll1 2"_s);
    program.must(u"click Play1"_s);
    const qint64 longest = longestAnswerUntil(
        [](const QString& status) { return status.startsWith(u" SEARCHING ROUTE "_s); }, 30000);
    EXPECT_LT(longest, LongestAnswerMs);
    ASSERT_FALSE(program.statusTexts().filter(u" SEARCHING ROUTE "_s).isEmpty())
        << "the search takes more than a second: its progress shows";

    stopEndsTheWork();
}
