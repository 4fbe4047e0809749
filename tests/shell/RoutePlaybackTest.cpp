// Route mode in the main window: RTE in and out, the start moment of the
// route panel, PLAY over a route log (order, interval, the texts of a
// record, the cross, the end), stops in the middle and the pacing; the
// track display of PCX5 and decimal-degree files.

#include "NavigatorFixture.h"

#include "QtPrinters.h"
#include "navigator/map/GeoToPixel.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapState.h"
#include "navigator/map/MapView.h"
#include "navigator/map/ZoomGeometry.h"
#include "navigator/route/RouteLog.h"
#include "navigator/route/RouteRecord.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/modes/PointPacer.h"
#include "navigator/shell/modes/RoutePlayback.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/EventPump.h"
#include "platform/serial/ScriptedSerialPort.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString RouteLog = u"C:\\TRAKON\\ROUTE1.KVL"_s;

// The clock of the tests stands at 3 February 2026 9:05:07.
const QDateTime Now(QDate(2026, 2, 3), QTime(9, 5, 7));

// Record i of a drive that began 30 minutes ago, a second apart, going
// north-east over the map from 52.0 N 4.0 E.
route::RouteRecord driven(int i, char unit = '1')
{
    // Records count from 1: record 1 is at 8:35:08 and record 600 at 8:45:07. Latitude and
    // longitude both grow by 0.001 degrees a record, so record 3 lies at 52.003 N 4.003 E.
    route::RouteRecord r;
    r.kind = 'M';
    r.time = route::secondsSince1995(Now.addSecs(-1800 + i));
    r.latitudeLetter = 'N';
    r.latitude = 52.0 + i * 0.001;
    r.longitudeLetter = 'E';
    r.longitude = 4.0 + i * 0.001;
    r.speedKnots = 27;
    r.speedUnit = unit;
    r.course = 90;
    return r;
}

// A log in the navigator's blocks: every block opens with the zero record.
QByteArray logOf(int positions)
{
    // i counts the positions and written counts every record in the log, the zero records
    // included. On the first pass written is 0, so a zero record goes in and written becomes 1
    // before position 1 follows; without that extra step the later blocks would open at the wrong
    // place.
    QByteArray bytes;
    for (int i = 1, written = 0; i <= positions; ++i, ++written) {
        if (written % route::RouteBlockRecords == 0) {
            bytes += route::encodeRouteRecord({});
            ++written;
        }
        bytes += route::encodeRouteRecord(driven(i));
    }
    return bytes;
}

// Runs route mode on a written route log. The tests work inside runMainWindow, press the window's
// own buttons and read the result from its boxes; Play1->click() returns when the play-back is
// over, so checks can follow it directly.
class RoutePlayback : public NavigatorFixture {
protected:
    void SetUp() override
    {
        NavigatorFixture::SetUp();
        // Format 0 makes RTE open the route panel; with format 1 it asks for a track file instead.
        // The record has to be written before runMainWindow starts the navigator.
        writeRecord({{"RouteFileFormat", "0"}});
    }
    shell::Form2& w() { return navigator->window(); }
    shell::MainState& state() { return navigator->state(); }
    map::MapViewState& view() { return navigator->mapView().state(); }

    // A map of 52..53 N, 4..6 E, 1000 x 1000 pixels, under the drive.
    void mapUnderTheDrive()
    {
        // The map state is filled in directly, with no map file behind it. A pixel is 0.002
        // degrees wide and 0.001 degrees high, and records after number 1000 lie north of the
        // map's top.
        map::MapState& m = navigator->mapState();
        m.MapTop = 53;
        m.MapBottom = 52;
        m.MapLeft = 4;
        m.MapRight = 6;
        m.MapWidth = 1000;
        m.MapHeight = 1000;
        m.MapLoaded = true;
        m.MapCalibrated = true;
    }
    // Every time the Tijds read-out changes, what the read-outs show: a
    // shown record or point.
    void watchShownPoints()
    {
        // textChanged fires when the text differs from the one before, so two points in a row with
        // the same time would count as one. The drives here have a different time in each record.
        QObject::connect(w().Tijds, &QLineEdit::textChanged, w().Tijds, [this](const QString& time) {
            shownTimes << time;
            shownAtMs.push_back(sinceStart.elapsed());
        });
        sinceStart.start();
    }
    void setScroll(QScrollBar* bar, int value) { bar->setValue(value); }

    // The two lists grow together, one entry for each change. A test that plays twice clears the
    // list it reads, and the other one then keeps its older entries.
    QStringList shownTimes;
    std::vector<qint64> shownAtMs;
    QElapsedTimer sinceStart;
};

} // namespace

TEST_F(RoutePlayback, RteEntersAndLeavesRouteMode)
{
    runMainWindow([&] {
        wave->finish();
        w().Command1->click();
        EXPECT_TRUE(state().RouteModeActive);
        // Route mode and navigation exclude each other.
        EXPECT_FALSE(state().NavigationActive);
        EXPECT_EQ(w().status(), " PLAY DRIVEN ROUTE");
        EXPECT_FALSE(w().Frame10->isHidden());
        EXPECT_TRUE(w().Picture2->isHidden());
        EXPECT_TRUE(wave->played().last().endsWith("Route1.WAV"));
        EXPECT_EQ(w().Play1->toolTip(), "Speel eerder verreden route af");
        EXPECT_EQ(w().Text7->toolTip(), "Start datum/tijd van routevertoning");
        EXPECT_EQ(w().Slider1->toolTip(), "Route afspeelsnelheid (kwadratisch!)");
        EXPECT_EQ(w().ProgressBar1->toolTip(), "Voortgang routevertoning");
        // The first bar counts hours back, a page being a day; the second counts minutes. Its
        // maximum is 60 and not 59, because reaching 60 is what carries into the hours, and it
        // starts at 1, which the start moments below include.
        EXPECT_EQ(w().HScroll1->maximum(), 32767);
        EXPECT_EQ(w().HScroll1->pageStep(), 24);
        EXPECT_EQ(w().HScroll2->maximum(), 60);
        EXPECT_EQ(w().HScroll2->pageStep(), 10);
        EXPECT_EQ(w().HScroll2->value(), 1);

        wave->finish();
        w().Command1->click();
        EXPECT_FALSE(state().RouteModeActive);
        // Leaving by RTE also raises the stop request, which is what ends a play-back that is
        // still running.
        EXPECT_TRUE(state().StopRequested);
        EXPECT_EQ(w().status(), " ROUTE-PLAY STOPPED ");
        EXPECT_TRUE(w().Frame10->isHidden());
        EXPECT_FALSE(w().Picture2->isHidden());
        EXPECT_TRUE(wave->played().last().endsWith("Route2.WAV"));
    });
}

TEST_F(RoutePlayback, DutchTexts)
{
    // Takes the place of the record from SetUp. The format is given again because the fields are
    // changes to the defaults, not to the record written before.
    writeRecord({{"Language", "0"}, {"RouteFileFormat", "0"}});
    runMainWindow([&] {
        w().Command1->click();
        EXPECT_EQ(w().status(), " ROUTE-VERTONING ");
        w().Command1->click();
        EXPECT_EQ(w().status(), " ROUTE-PLAY GESTOPT ");
    });
}

TEST_F(RoutePlayback, StartMomentFromTheScrollBars)
{
    runMainWindow([&] {
        w().Command1->click();
        setScroll(w().HScroll1, 2);
        // The minutes bar still stands at 1, so two hours back means 2 h 1 min: 9:05:07 becomes
        // 7:04:07.
        EXPECT_EQ(navigator->routePlayback().routeStartTime(),
                  route::secondsSince1995(Now) - (2 * 60 + 1) * 60);
        EXPECT_EQ(w().Text7->text(), "03-02-26 07:04:07  ");
        EXPECT_TRUE(state().StopRequested) << "a running play-back ends";

        setScroll(w().HScroll2, 60);
        EXPECT_EQ(w().HScroll2->value(), 0) << "60 minutes carry into the hours";
        EXPECT_EQ(w().HScroll1->value(), 3);
        // 2 h 60 min has become 3 h 0 min. The moment must be the same whether it is read from the
        // bars before or after the carry.
        EXPECT_EQ(navigator->routePlayback().routeStartTime(), route::secondsSince1995(Now) - 3 * 3600);
        EXPECT_EQ(w().Text7->text(), "03-02-26 06:05:07  ");
    });
}

TEST_F(RoutePlayback, PlaysTheDriveInOrderFromTheStartMoment)
{
    // 1100 positions in three blocks; 40 bytes of a cut-off record at the end.
    writeFile(RouteLog, logOf(1100) + route::encodeRouteRecord(driven(1101)).left(40));
    runMainWindow([&] {
        mapUnderTheDrive();
        // No frame time and factor 0 take the waiting out, so the 501 records play without delay.
        navigator->routePlayback().pacer().frame = std::chrono::milliseconds(0);
        navigator->routePlayback().pacer().factor = 0;
        w().Check1->setChecked(false);
        w().Command1->click();
        // The slider's value is squared: 1 shows each record, 2 each fourth.
        w().Slider1->setValue(1);
        // 20 minutes back: records 600 on.
        setScroll(w().HScroll2, 20);
        // A copy taken before PLAY, to show below that playing leaves the navigator's own record
        // as it was.
        const route::RouteRecord before = state().CurrentRecord;
        watchShownPoints();
        QStringList texts7;
        QObject::connect(w().Text7, &QLineEdit::textChanged, w().Text7,
                         [&](const QString& text) { texts7 << text; });
        // The click runs the whole play-back before it returns; both watchers must be connected by
        // now.
        w().Play1->click();

        QStringList expected;
        // 20 minutes back from 9:05:07 is 8:45:07, the time of record 600 exactly, so a record at
        // the start moment itself is included.
        for (int i = 600; i <= 1100; ++i)
            expected << route::timeOfRecord(driven(i).time).toString(u"hh:mm:ss"_s);
        EXPECT_EQ(shownTimes, expected) << "the cut-off record is not read";
        // The last record's texts.
        EXPECT_EQ(w().Datum->text(), "03-02-26 ");
        // 1100 seconds after 8:35:07.
        EXPECT_EQ(w().Tijds->text(), "08:53:27");
        // 53,1 is north of the map's top at 53: a position off the map still gets its texts.
        EXPECT_EQ(w().Latid->text(), "53,1");
        EXPECT_EQ(w().Longi->text(), "5,1");
        EXPECT_EQ(w().NSText->text(), "N");
        EXPECT_EQ(w().Koers->text(), "90°");
        EXPECT_EQ(w().Windr->text(), " O");
        EXPECT_EQ(w().Speed->text(), "50") << "27 knots in km/h, not padded";
        EXPECT_EQ(w().Smode->text(), "kmh");
        // The course shown does reach the state, unlike the record checked next.
        EXPECT_EQ(state().CurrentCourse, 90);
        EXPECT_EQ(state().CurrentRecord, before) << "route mode leaves the current record alone";
        EXPECT_EQ(texts7, (QStringList{u"  Zoeken klaar!"_s, u"3-02-26 8:45:07  "_s}))
            << "the start moment as chosen, unpadded";
        EXPECT_EQ(w().ProgressBar1->value(), 0);
        EXPECT_FALSE(state().RouteModeActive);
    });
}

TEST_F(RoutePlayback, CrossWhereTheTransformPutsIt)
{
    writeFile(RouteLog, logOf(3));
    runMainWindow([&] {
        mapUnderTheDrive();
        w().Check1->setChecked(false);
        w().Command1->click();
        w().Slider1->setValue(1);
        w().Play1->click();
        // The cross stays at the last record played, number 3. No start moment has been chosen, so
        // the log plays from its beginning.
        const map::GeoPlacement placed =
            map::geoToPixel({52.003, 4.003, u'N', u'E'}, navigator->mapState(), map::BitmapPoint{});
        ASSERT_EQ(placed.outcome, map::GeoPlacement::Outcome::InRange);
        EXPECT_EQ(view().MarkerOnMap, placed.marker);
        EXPECT_EQ(w().Xtext->text(), QString::number(placed.marker.x));
        // On the still map, on the picture's pixel that shows the position.
        const QSize inside = w().Picture1->insideSize();
        // 1000 repeats the width and height set in mapUnderTheDrive; the two must change together.
        const map::ScreenPoint expected{
            map::markerOnScreen(placed.place.x, 0, 1000, inside.width(), map::PictureInsideOrigin.x),
            map::markerOnScreen(placed.place.y, 0, 1000, inside.height(), map::PictureInsideOrigin.y)};
        EXPECT_EQ(view().Marker, expected);
    });
}

TEST_F(RoutePlayback, IntervalSliderAndItsZero)
{
    writeFile(RouteLog, logOf(40));
    runMainWindow([&] {
        mapUnderTheDrive();
        w().Command1->click();
        watchShownPoints();
        w().Slider1->setValue(2); // every 4th
        w().Play1->click();
        QStringList every4th;
        for (int i = 4; i <= 40; i += 4)
            every4th << route::timeOfRecord(driven(i).time).toString(u"hh:mm:ss"_s);
        // Counting starts at the first record and the fourth is the first one shown: 4, 8 and so
        // on to 40, ten in all.
        EXPECT_EQ(shownTimes, every4th);

        shownTimes.clear();
        w().Slider1->setValue(0);
        w().Play1->click();
        // The read-out still holds the time of record 40, so showing record 1 is a change and gets
        // counted.
        EXPECT_EQ(shownTimes.size(), 1) << "v = 0 shows the first record alone";
        // The bar stays full here, where a normal end sets it back to 0.
        EXPECT_EQ(w().ProgressBar1->value(), 100);
        EXPECT_FALSE(state().RouteModeActive);
        EXPECT_NE(w().Text7->text(), "  Zoeken klaar!");
    });
}

TEST_F(RoutePlayback, NoRouteData)
{
    writeFile(RouteLog, logOf(5));
    runMainWindow([&] {
        w().Command1->click();
        // Three hours back is before the drive; 0 hours 0 minutes after it.
        w().HScroll2->setValue(0);
        QStringList texts7;
        QObject::connect(w().Text7, &QLineEdit::textChanged, w().Text7,
                         [&](const QString& text) { texts7 << text; });
        w().Play1->click();
        // The start moment is now 9:05:07 and the last record is from 8:35:12, so no record is
        // left to play. value(0) gives an empty text if nothing was written, which fails the check
        // without reading past the list.
        EXPECT_EQ(texts7.value(0), "  Geen Routedata!");
        EXPECT_FALSE(state().RouteModeActive);
    });
}

TEST_F(RoutePlayback, EveryWayOutEndsThePlayAndTheNextStartsClean)
{
    writeFile(RouteLog, logOf(50));
    runMainWindow([&] {
        mapUnderTheDrive();
        w().Command1->click();
        w().Slider1->setValue(1);
        watchShownPoints();
        // Pressing NAV asks for a serial port; this one refuses to open, so navigation is tried
        // without a receiver.
        platform::platform().makeSerialPort = [] {
            auto port = std::make_unique<platform::ScriptedSerialPort>();
            port->refuseOpen(u"no receiver"_s);
            return port;
        };
        // RTE, STOP, a coordinate read-out, a scroll bar and NAV, each after
        // the third record.
        const std::vector<std::function<void()>> ways{
            [&] { w().Command1->click(); },
            [&] { w().cmdQuit->click(); },
            [&] { navigator->stopCurrentMode(); },
            [&] { w().HScroll1->setValue(w().HScroll1->value() == 0 ? 1 : 0); },
            [&] {
                w().Navig1->click(); // no receiver: the port does not open
                EXPECT_FALSE(state().RouteModeActive) << "navigation ends route mode";
            },
        };
        for (size_t way = 0; way < ways.size(); ++way) {
            // Some ways close the panel and others leave it open. RTE switches, so it is pressed
            // just when the panel is hidden; otherwise it would leave route mode here.
            if (w().Frame10->isHidden())
                w().Command1->click();
            w().HScroll1->setValue(0);
            // 40 minutes back is 8:25:07, before the first record at 8:35:08, so each round starts
            // at record 1.
            w().HScroll2->setValue(40);
            shownTimes.clear();
            QMetaObject::Connection stop =
                QObject::connect(w().Tijds, &QLineEdit::textChanged, w().Tijds, [&, way] {
                    // watchShownPoints connected first, so the third time is already in the list
                    // when this runs. The zero timer lets the current record finish and runs the
                    // way from the event loop, as a user's click would come; calling it here would
                    // act in the middle of a text change.
                    if (shownTimes.size() == 3)
                        QTimer::singleShot(0, ways[way]);
                });
            w().Play1->click();
            // Without this the watchers of earlier rounds would still fire at the third record of
            // the next one.
            QObject::disconnect(stop);
            // A few records may pass before the stop takes hold, but far fewer than the 50 of the
            // whole drive.
            EXPECT_LT(shownTimes.size(), 10) << "way " << way;
        }
        // PLAY once more: the whole drive, from its first record.
        if (w().Frame10->isHidden())
            w().Command1->click();
        w().HScroll2->setValue(40);
        shownTimes.clear();
        w().Play1->click();
        // A stop request left over from the last round would cut this run short.
        EXPECT_EQ(shownTimes.size(), 50);
    });
}

TEST_F(RoutePlayback, EachRecordIsPaintedBeforeTheNext)
{
    writeFile(RouteLog, logOf(12));
    runMainWindow([&] {
        mapUnderTheDrive();
        w().Command1->click();
        w().Slider1->setValue(1);
        watchShownPoints();
        w().Play1->click();
        // Stops the test before front() and back() are called on an empty list. At the default
        // factor of 60 a second of drive is 16.7 ms, cut to 16, and the bound allows 15 for each
        // gap.
        ASSERT_EQ(shownAtMs.size(), 12u);
        // At most one a display frame: 11 gaps of about 16 ms.
        EXPECT_GE(shownAtMs.back() - shownAtMs.front(), 11 * 15);
    });
}

TEST_F(RoutePlayback, StopAfterThePanelStaysClosesItInsteadOfEndingTheProgram)
{
    writeFile(RouteLog, logOf(2));
    runMainWindow([&] {
        w().Command1->click();
        w().Play1->click();
        // The mode has ended but its panel is still open, so STOP has to go by the panel as well
        // as by the mode.
        ASSERT_FALSE(state().RouteModeActive) << "the play-back has ended";
        w().cmdQuit->click(); // would end the program with no mode on
        EXPECT_TRUE(w().Frame10->isHidden());
        EXPECT_EQ(w().status(), " ROUTE-PLAY STOPPED ");
    });
}

// The wait is the gap divided by the factor, cut to whole milliseconds and kept between one frame
// and LongestPointWait. 10 s at 60 times is 166.67 ms and gives 166; an hour would be 60 s and is
// cut to the longest wait.
TEST(PointPace, WaitOfAPointByItsGapAndTheFactor)
{
    using std::chrono::milliseconds;
    const milliseconds frame(16);
    const struct {
        std::optional<double> gap;
        int factor;
        milliseconds wait;
        const char* reason;
    } rows[] = {
        {10.0, 60, milliseconds(166), "10 s of drive at 60 times"},
        {1.0, 1, milliseconds(1000), "real time"},
        {1.0, 60, milliseconds(16), "a second at 60 times is a frame"},
        {0.0, 60, frame, "the same second: still a frame"},
        {-5.0, 60, frame, "a log out of order: the least"},
        {3600.0, 60, shell::LongestPointWait, "a stop on the way is not waited out"},
        {10.0, 0, frame, "factor 0: a point a frame"},
        {std::nullopt, 60, frame, "no time to go by"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(shell::pointWait(r.gap, r.factor, frame), r.wait) << r.reason;
    EXPECT_EQ(shell::paceFactors().back(), 0) << "the last step is the fastest";
}

TEST_F(RoutePlayback, PacedByTheRecordsOwnTimesAtTheFactorShown)
{
    // Eight records ten seconds apart.
    QByteArray bytes = route::encodeRouteRecord({});
    // All eight fit in the one block that the zero record opens, so no second zero record is
    // needed.
    for (int i = 1; i <= 8; ++i)
        bytes += route::encodeRouteRecord(driven(10 * i));
    writeFile(RouteLog, bytes);
    runMainWindow([&] {
        mapUnderTheDrive();
        w().Command1->click();
        // isVisibleTo asks whether the frame would show together with the window, whatever the
        // window's own state.
        EXPECT_TRUE(w().Frame11->isVisibleTo(&w()));
        EXPECT_EQ(w().PlayPaceText->text(), "60 x");
        EXPECT_EQ(w().PlayPace->toolTip(), "Play-back pace: times real time");
        w().Slider1->setValue(1);
        watchShownPoints();
        w().Play1->click();
        ASSERT_EQ(shownAtMs.size(), 8u);
        // The wait works out at 166 ms; the bound leaves a few milliseconds for the timers.
        for (size_t n = 1; n < shownAtMs.size(); ++n)
            EXPECT_GE(shownAtMs[n] - shownAtMs[n - 1], 160) << n << ": 10 s at 60 times";

        // 20 times: half a second a record.
        const int twenty = int(std::find(shell::paceFactors().begin(), shell::paceFactors().end(), 20) -
                               shell::paceFactors().begin());
        w().PlayPace->setValue(twenty);
        EXPECT_EQ(w().PlayPaceText->text(), "20 x");
        shownAtMs.clear();
        w().Play1->click();
        ASSERT_EQ(shownAtMs.size(), 8u);
        // 10 s at 20 times is 500 ms, and eight records have seven gaps between them.
        EXPECT_GE(shownAtMs.back() - shownAtMs.front(), 7 * 490);

        w().Command1->click();
        EXPECT_TRUE(w().Frame11->isHidden()) << "the pace goes with route mode";
    });
}

TEST_F(RoutePlayback, AfterAPlayBackText7ShowsTheStartMomentAsChosen)
{
    writeFile(RouteLog, logOf(3));
    runMainWindow([&] {
        // The pace does not matter here, so the waits are cut to a frame.
        navigator->routePlayback().pacer().factor = 0;
        w().Command1->click();
        w().Play1->click();
        EXPECT_EQ(w().Text7->text(), "  ") << "no start moment chosen";

        // Five hours back: 3 February, 4:05:07, one-digit day and hour.
        w().HScroll1->setValue(5);
        // The minutes bar still stands at 1: 5 h 1 min back from 9:05:07 is 4:04:07. The bars
        // write the moment padded, and the end of a play-back writes the same moment unpadded.
        EXPECT_EQ(w().Text7->text(), "03-02-26 04:04:07  ");
        w().Play1->click();
        EXPECT_EQ(w().Text7->text(), "3-02-26 4:04:07  ");
    });
}
