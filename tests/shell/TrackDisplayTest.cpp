// The track display behind RTE: the file dialog, a receiver's PCX5 track
// file shown point by point against its GPX rendering, the decimal-degree
// layout, the point interval, the end and the failure box.

#include "NavigatorFixture.h"

#include "GpxTrack.h"

#include "QtPrinters.h"
#include "navigator/map/GeoToPixel.h"
#include "navigator/map/MapState.h"
#include "navigator/map/MapView.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/modes/RoutePlayback.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/ReadoutBoxes.h"
#include "text/TextRules.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>

using namespace Qt::StringLiterals;

namespace {

// What the window held at the moment a point was shown: the texts read back from its boxes and the
// cross as a pixel of the map.
struct Shown {
    gps::FixReadouts texts;
    map::BitmapPoint marker;
};

QByteArray dataFile(const QString& name)
{
    QFile file(QStringLiteral(TRAKON_TEST_DATA) + u'/' + name);
    // A file that does not open marks the test as failed and yields no bytes; the caller still
    // goes on with the empty result.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Runs the track display by pressing RTE with a scripted answer to the file dialog. show() does
// one complete run and returns a snapshot for each point, which the tests compare with the GPX
// points or with numbers worked out by hand.
class TrackDisplay : public NavigatorFixture {
protected:
    void SetUp() override
    {
        NavigatorFixture::SetUp();
        // Format 1 makes RTE open the file dialog and start at once, with no PLAY to press.
        writeRecord({{"RouteFileFormat", "1"}});
    }
    shell::Form2& w() { return navigator->window(); }
    shell::MainState& state() { return navigator->state(); }

    // Places a calibrated map of 2000 x 2000 pixels under the track. West longitudes are negative
    // here, while the read-outs show them positive with the letter W.
    void mapOver(double top, double bottom, double left, double right)
    {
        map::MapState& m = navigator->mapState();
        m.MapTop = top;
        m.MapBottom = bottom;
        m.MapLeft = left;
        m.MapRight = right;
        m.MapWidth = 2000;
        m.MapHeight = 2000;
        m.MapLoaded = true;
        m.MapCalibrated = true;
    }
    // RTE with the dialog answered by path (nothing: cancelled); what each
    // shown point put in the window.
    std::vector<Shown> show(const std::optional<QString>& path)
    {
        std::vector<Shown> shown;
        shell::RoutePlayback& playback = navigator->routePlayback();
        playback.pacer().frame = std::chrono::milliseconds(0);
        playback.pacer().factor = 0;
        // The handler already in place is kept, so that it still gets each point and can be put
        // back at the end.
        const auto journal = playback.pointShown;
        playback.pointShown = [&, journal](const QString& source, const gps::FixReadouts& readouts) {
            EXPECT_EQ(source, "track");
            // Read from the window and not from the argument, so the test sees what a user would
            // see.
            shown.push_back({shell::shownReadouts(w()), navigator->mapView().state().MarkerOnMap});
            journal(source, readouts);
        };
        // The answer must be waiting before the click, because the click opens the dialog and
        // shows the whole track before it returns.
        platform::platform().automation.files.push_back(path);
        w().Command1->click();
        // The temporary handler refers to the local list shown; left in place, it would write to a
        // list that is gone once this method returns.
        playback.pointShown = journal;
        return shown;
    }
};

} // namespace

TEST_F(TrackDisplay, ReceiversPcx5FileAgreesWithItsGpx)
{
    // LF line ends, as the file was saved: every one of its 64 points shows.
    writeFile(u"C:\\GPS\\pcx.trk"_s, dataFile(u"pcx5/pcx.trk"_s));
    const std::vector<GpxPoint> expected =
        gpxPoints(QStringLiteral(TRAKON_TEST_DATA) + u"/pcx5/tracks.gpx"_s);
    // Guards the expectation itself: if the GPX reader lost points, comparing two short lists
    // could still pass.
    ASSERT_EQ(expected.size(), 64u);
    runMainWindow([&] {
        mapOver(30.07, 30.04, -91.62, -91.58);
        const std::vector<Shown> shown = show(u"C:\\GPS\\pcx.trk"_s);
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t n = 0; n < shown.size(); ++n) {
            const gps::FixReadouts& t = shown[n].texts;
            EXPECT_NEAR(*text::toNumber(t.Latid), expected[n].latitude, 0.00001) << n;
            // The GPX longitude is negative for west and the read-out is not, hence the minus
            // sign.
            EXPECT_NEAR(-*text::toNumber(t.Longi), expected[n].longitude, 0.00001) << n;
            EXPECT_EQ(t.NSText, "N") << n;
            EXPECT_EQ(t.EWText, "W") << n << ": the hemisphere of the line, honoured";
            EXPECT_EQ(t.Tijds, expected[n].time) << n;
            // The date appears as the PCX5 file writes it; the GPX layout gives 25-05-2002 for the
            // same day.
            EXPECT_EQ(t.Datum, "25 MAY'02") << n;
            EXPECT_EQ(t.Smode, "kmh") << n;
            // The cross where the transform puts the GPX position.
            const map::GeoPlacement placed = map::geoToPixel(
                {expected[n].latitude, expected[n].longitude, u'N', u'W'}, navigator->mapState(), {});
            ASSERT_EQ(placed.outcome, map::GeoPlacement::Outcome::InRange) << n;
            // A pixel is 0.000015 degrees high here (0.03 / 2000), so the rounding of 0.00001
            // allowed above can move the cross by one pixel.
            EXPECT_NEAR(shown[n].marker.x, placed.marker.x, 1) << n;
            EXPECT_NEAR(shown[n].marker.y, placed.marker.y, 1) << n;
        }
        // Points 1 to 2: 3.6 s x ... a real speed from real metres.
        EXPECT_EQ(shown[0].texts.Speed, "000") << "no step before the first point";
        // At the end the unit box says End and the speed goes back to zero, so the last point's
        // speed does not stay on show.
        EXPECT_EQ(w().Smode->text(), "End");
        EXPECT_EQ(w().Speed->text(), "000");
        EXPECT_EQ(w().status(), " ROUTE-PLAY READY ");
        EXPECT_FALSE(state().RouteModeActive);
        const QJsonArray dialogs = events(u"filedialog"_s);
        ASSERT_FALSE(dialogs.isEmpty());
        EXPECT_EQ(dialogs.last().toObject()[u"filter"_s].toString(),
                  "All track files (*.trk;*.txt;*.gpx)|*.trk;*.txt;*.gpx|Track files (*.trk)|*.trk|"
                  "Text files (*.txt)|*.txt|GPX files (*.gpx)|*.gpx|All Files (*.*)|*.*")
            << "every kind it reads, first together";
        EXPECT_EQ(dialogs.last().toObject()[u"title"_s].toString(), "Choose a track file");
        // These two texts have been overwritten by the closing one, so they are looked up among
        // all the texts the status line has had.
        EXPECT_TRUE(statusTexts().contains(u" SELECT TRACK-FILE"_s));
        EXPECT_TRUE(statusTexts().contains(u" SHOW DRIVEN ROUTE"_s));
    });
}

TEST_F(TrackDisplay, EveryLineEndShowsEveryPoint)
{
    const QByteArray lf = dataFile(u"pcx5/pcx.trk"_s);
    QByteArray crlf = lf;
    // Both variants are made from the LF bytes, so the three files differ in nothing but their
    // line ends.
    crlf.replace("\n", "\r\n");
    QByteArray cr = lf;
    cr.replace('\n', '\r');
    runMainWindow([&] {
        mapOver(30.07, 30.04, -91.62, -91.58);
        for (const auto& [name, bytes] : {std::pair{"crlf", crlf}, {"lf", lf}, {"cr", cr}}) {
            const QString path = u"C:\\GPS\\%1.trk"_s.arg(QLatin1String(name));
            writeFile(path, bytes);
            const std::vector<Shown> shown = show(path);
            // EXPECT and not ASSERT, so a failure with one kind of line end still lets the others
            // be tried. The check for an empty list then protects back().
            EXPECT_EQ(shown.size(), 64u) << name;
            if (!shown.empty()) {
                EXPECT_EQ(shown.back().texts.Tijds, "19:05:57") << name << ": the last point too";
            }
        }
    });
}

TEST_F(TrackDisplay, DecimalDegreeLayoutAndThePointInterval)
{
    // Ten points going north from 52.0 N 4.5 E, one a minute; a header first.
    QByteArray file = "H  decimal-degree track\r\n";
    // Zero padding keeps the lines equally long: n = 3 gives 52,0030000 at 14:03:00, which is
    // 0.003 degrees north of the start.
    for (int n = 0; n < 10; ++n)
        file += QStringLiteral("T     52,%1   04,5000000    2024-05-01 14:%2:00\r\n")
                    .arg(n * 10000, 7, 10, QLatin1Char('0'))
                    .arg(n, 2, 10, QLatin1Char('0'))
                    .toLatin1();
    writeFile(u"C:\\GPS\\drive.txt"_s, file);
    runMainWindow([&] {
        mapOver(52.5, 51.5, 4, 5);
        std::vector<Shown> shown = show(u"C:\\GPS\\drive.txt"_s);
        // Eleven lines give ten points: the header is read but not shown.
        ASSERT_EQ(shown.size(), 10u);
        EXPECT_EQ(shown[3].texts.Latid, "52,0030000");
        EXPECT_EQ(shown[3].texts.Datum, "2024-05-01");
        EXPECT_EQ(shown[3].texts.Tijds, "14:03:00");
        // 0.001 degrees (111 m) a minute is 6 km/h, due north.
        EXPECT_EQ(shown[3].texts.Speed, "006");
        // Due north reads 360 and not 000.
        EXPECT_EQ(shown[3].texts.Koers, "360");
        EXPECT_EQ(shown[3].texts.Windr, " N ");

        // Every 3rd line, the header counted: lines 3, 6, 9 are points 2, 5, 8.
        w().rou1->setValue(3);
        EXPECT_EQ(w().status(), " TOON OM DE 3 PTN.");
        shown = show(u"C:\\GPS\\drive.txt"_s);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].texts.Tijds, "14:01:00");
        EXPECT_EQ(shown[2].texts.Tijds, "14:07:00");
        // 0 means each point, where 0 on the route log's slider shows a single record.
        w().rou1->setValue(0);
        EXPECT_EQ(w().status(), " TOON ELK ROUTEPUNT");
    });
}

TEST_F(TrackDisplay, AMissingFileWarnsACancelDoesNot)
{
    runMainWindow([&] {
        const QString statusBefore = w().status();
        EXPECT_TRUE(show(std::nullopt).empty());
        EXPECT_TRUE(boxes().empty()) << "a cancel is no error";
        EXPECT_FALSE(state().RouteModeActive);
        // A cancel also puts the status line back to what it said before RTE was pressed.
        EXPECT_EQ(w().status(), statusBefore);

        // No file was written under this name, so the choice is made but the file cannot be found.
        EXPECT_TRUE(show(u"C:\\GPS\\missing.trk"_s).empty());
        // One box in total, counting from the start of the run, so the cancel above added none.
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes().back().title, "VENTORO");
        EXPECT_EQ(boxes().back().lines, (QStringList{u"WARNING!"_s, u""_s, u"NO FILE FOUND!"_s, u""_s,
                                                     u"You must enter or select a"_s, u"valid track file."_s,
                                                     u""_s, u"Please try again!"_s}));
        EXPECT_FALSE(state().RouteModeActive);
    });
}

TEST_F(TrackDisplay, TheDialogOpensWhereTheLastTrackWas)
{
    writeFile(u"D:\\Ritten\\pcx.trk"_s, dataFile(u"pcx5/pcx.trk"_s));
    runMainWindow([&] {
        mapOver(30.07, 30.04, -91.62, -91.58);
        // Collects the folder each file dialog opened in, in order, from the recorded events.
        const auto folders = [&] {
            QStringList seen;
            for (const QJsonValue& dialog : events(u"filedialog"_s))
                seen << dialog.toObject()[u"folder"_s].toString();
            return seen;
        };
        show(std::nullopt);
        // Choosing a file is what moves the folder, which shows at the dialog after it; the
        // cancelled one before leaves it at home.
        show(u"D:\\Ritten\\pcx.trk"_s);
        show(std::nullopt);
        const QStringList seen = folders();
        ASSERT_EQ(seen.size(), 3);
        EXPECT_EQ(seen[0], platform::platform().files->toDos(QDir::homePath())) << "first: the home folder";
        EXPECT_EQ(seen[1], seen[0]) << "a cancel changes nothing";
        EXPECT_EQ(seen[2], u"D:\\Ritten"_s);
    });
}

TEST_F(TrackDisplay, GpxFileShowsItsPointsWithTheirHemispheresAndLocalTimes)
{
    // The receiver's own GPX of the drive in pcx.trk: north and west, UTC
    // times, shown two hours later as the record's GMT offset says.
    writeRecord({{"RouteFileFormat", "1"}, {"GmtOffset", "2"}});
    // The ending is in capitals, so the kind of file must be recognised whatever its case.
    writeFile(u"C:\\GPS\\TRACKS.GPX"_s, dataFile(u"pcx5/tracks.gpx"_s));
    const std::vector<GpxPoint> expected =
        gpxPoints(QStringLiteral(TRAKON_TEST_DATA) + u"/pcx5/tracks.gpx"_s);
    runMainWindow([&] {
        mapOver(30.07, 30.04, -91.62, -91.58);
        const std::vector<Shown> shown = show(u"C:\\GPS\\TRACKS.GPX"_s);
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t n = 0; n < shown.size(); ++n) {
            const gps::FixReadouts& t = shown[n].texts;
            // Much tighter than for the PCX5 file: the GPX degrees must reach the read-out without
            // being rounded to five decimals.
            EXPECT_NEAR(*text::toNumber(t.Latid), expected[n].latitude, 1e-9) << n;
            EXPECT_NEAR(-*text::toNumber(t.Longi), expected[n].longitude, 1e-9) << n;
            EXPECT_EQ(t.NSText, "N") << n;
            EXPECT_EQ(t.EWText, "W") << n;
            const QTime utcTime = QTime::fromString(expected[n].time, u"hh:mm:ss"_s);
            // The last point, 19:05:57, becomes 21:05:57. No point passes midnight, so the date
            // checked next stays the same for the whole drive.
            EXPECT_EQ(t.Tijds, utcTime.addSecs(2 * 3600).toString(u"hh:mm:ss"_s)) << n;
            EXPECT_EQ(t.Datum, "25-05-2002") << n;
            const map::GeoPlacement placed = map::geoToPixel(
                {expected[n].latitude, expected[n].longitude, u'N', u'W'}, navigator->mapState(), {});
            EXPECT_NEAR(shown[n].marker.x, placed.marker.x, 1) << n;
            EXPECT_NEAR(shown[n].marker.y, placed.marker.y, 1) << n;
        }
        // Course and speed from the points, as for the other layouts.
        EXPECT_EQ(shown[0].texts.Speed, "000") << "no step before the first point";
        // Adds one for each point whose speed is not zero. Slow or standing steps may read 000, so
        // the test asks for more than 40 of the points and not for all.
        int moving = 0;
        for (const Shown& s : shown)
            moving += s.texts.Speed != "000";
        EXPECT_GT(moving, 40) << "speeds derived from the steps";
        EXPECT_EQ(w().Smode->text(), "End");
        EXPECT_EQ(w().status(), " ROUTE-PLAY READY ");
        EXPECT_TRUE(boxes().empty());
    });
}

TEST_F(TrackDisplay, MalformedGpxGivesTheBoxWithItsLineAndShowsNothing)
{
    // Two good points, then a point whose tag is never closed: nothing shows.
    writeFile(u"C:\\GPS\\cut.gpx"_s,
              "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n"
              "<trkpt lat=\"30.05\" lon=\"-91.6\"><time>2002-05-25T17:06:21Z</time></trkpt>\n"
              "<trkpt lat=\"30.06\" lon=\"-91.6\"><time>2002-05-25T17:07:21Z</time></trkpt>\n"
              "<trkpt lat=\"30.06\" lon=\"-91.59\">\n"
              "</trkseg></trk></gpx>\n");
    runMainWindow([&] {
        mapOver(30.07, 30.04, -91.62, -91.58);
        const QString latidBefore = w().Latid->text();
        // The two good points come before the error, so an empty list shows that the file is read
        // to its end before the first point is put in the window.
        EXPECT_TRUE(show(u"C:\\GPS\\cut.gpx"_s).empty());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes().back().title, "VENTORO");
        const QStringList lines = boxes().back().lines;
        // Must hold before lines[7] is read below.
        ASSERT_EQ(lines.size(), 8);
        EXPECT_EQ(lines.mid(0, 6),
                  (QStringList{u"WARNING!"_s, u""_s, u"GPX FILE CANNOT BE READ!"_s, u""_s,
                               u"Error in line 6 of the file;"_s, u"nothing of it is shown."_s}));
        // Just the opening words are compared, since the rest is the XML reader's own message.
        EXPECT_TRUE(lines[7].startsWith(u"System message: "_s)) << lines[7].toStdString();
        EXPECT_EQ(w().Latid->text(), latidBefore) << "no point of the file was shown";
        EXPECT_FALSE(state().RouteModeActive);
        // The display has to fail before this status is set, not after it.
        EXPECT_FALSE(statusTexts().contains(u" SHOW DRIVEN ROUTE"_s));
    });
}

TEST_F(TrackDisplay, NeedlesShowTheShownSpeedAndCourse)
{
    // 0.1 degrees north in a minute: 667 km/h, far beyond the dial's end.
    const QByteArray file = "T     52,0000000   04,5000000    2024-05-01 14:00:00\r\n"
                            "T     52,1000000   04,5000000    2024-05-01 14:01:00\r\n"
                            "T     52,2000000   04,5000000    2024-05-01 14:02:00\r\n" +
                            QByteArray(120, ' ') + "\r\n";
    writeFile(u"C:\\GPS\\fast.txt"_s, file);
    runMainWindow([&] {
        mapOver(52.5, 51.5, 4, 5);
        const std::vector<Shown> shown = show(u"C:\\GPS\\fast.txt"_s);
        // The line of blanks that closes the file gives no point.
        ASSERT_EQ(shown.size(), 3u);
        // 0.1 degrees is about 11.1 km, and sixty of those an hour give 667. The read-out is not
        // held back by the dial.
        EXPECT_EQ(shown[2].texts.Speed, "667");
        // The expected needles are built with the dashboard's own functions: 150 is the end of the
        // speed dial, where 667 must stop, and 360 is the course read for due north.
        const auto& lines = w().Picture2->needleLines();
        const auto expectedSpeed =
            shell::speedNeedleLines(shell::speedNeedleEnd(shell::speedNeedleAngle(150)));
        const auto expectedCompass =
            shell::compassNeedleLines(shell::compassNeedleEnd(shell::compassNeedleAngle(360)));
        // front() on an empty list is undefined, so the test stops here if no needle was drawn.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), expectedSpeed.front()) << "the speed needle at its end stop";
        // The speed needle must come first in the list; the compass needle may stand anywhere in
        // it.
        EXPECT_NE(std::find(lines.begin(), lines.end(), expectedCompass.front()), lines.end())
            << "the compass needle due north";
    });
}

TEST_F(TrackDisplay, PacedByThePointsTimes)
{
    // Points 30 s apart: half a second each at 60 times real time.
    QByteArray file;
    for (int n = 0; n < 4; ++n)
        file += QStringLiteral("T     52,%1   04,5000000    2024-05-01 14:00:%2\r\n")
                    .arg(n * 1000, 7, 10, QLatin1Char('0'))
                    .arg(n * 15 * 2, 2, 10, QLatin1Char('0'))
                    .toLatin1();
    file += QByteArray(120, ' ') + "\r\n";
    writeFile(u"C:\\GPS\\paced.txt"_s, file);
    runMainWindow([&] {
        mapOver(52.5, 51.5, 4, 5);
        // show() is not used here, because it sets the factor to 0 and would take away the waits
        // this test measures. The pacer keeps its default of 60 times.
        shell::RoutePlayback& playback = navigator->routePlayback();
        std::vector<qint64> at;
        QElapsedTimer clock;
        clock.start();
        playback.pointShown = [&](const QString&, const gps::FixReadouts&) { at.push_back(clock.elapsed()); };
        platform::platform().automation.files.push_back(u"C:\\GPS\\paced.txt"_s);
        w().Command1->click();
        ASSERT_EQ(at.size(), 4u);
        for (size_t n = 1; n < at.size(); ++n)
            EXPECT_GE(at[n] - at[n - 1], 490) << n;
    });
}
