// Route mode of orbelin as a process: a drive of the GPS simulator is
// recorded in the route log, then played back with RTE and PLAY, and each
// shown record is checked against the fix it was recorded from; a
// receiver's PCX5 track file is shown over a map that covers it and each
// point is checked against the file's GPX rendering.

#include "GpxTrack.h"
#include "ProgramDriver.h"
#include "SimulatedReceiver.h"

#include "CornerFileText.h"
#include "QtPrinters.h"
#include "TestApplication.h"
#include "navigator/map/GeoToPixel.h"
#include "navigator/route/RouteRecord.h"
#include "text/TextRules.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// TRAKON_BIN_DIR is a string literal supplied by the build, so the tests run the programs of their
// own build tree. Orbelin is both started from this path and linked into the test's installation.
const QString Orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");
const QString Simulator = QStringLiteral(TRAKON_BIN_DIR "/src/gpssim");

// The two file formats lead to different play-backs: with 0 the tests play the log ROUTE1.KVL,
// with 1 the track file opened beforehand. ComPort 1 matches the port on which SimulatedReceiver
// links unless told otherwise.
std::map<QString, QString> recordWith(const QString& routeFileFormat)
{
    return {
        {"Language", "1"},       {"SoundOn", "0"},
        {"SpeedUnit", "1"},      {"ScreenColour", "0"},
        {"RoutePlaySpeed", "1"}, {"CrossSize", "03"},
        {"XCorrection", "0"},    {"YCorrection", "0"},
        {"BaudRate", "4800"},    {"Parity", "1"},
        {"DataBits", "8"},       {"ComPort", "1"},
        {"GmtOffset", "0"},      {"RouteSave", "1"},
        {"AutoMapSearch", "0"},  {"RouteFileFormat", routeFileFormat},
    };
}

// Qt answers a missing key with an empty object or string, so an event without readouts gives ""
// here and a comparison with "N" or "kmh" fails normally.
QString readout(const QJsonValue& event, const char* field)
{
    return event.toObject()[u"readouts"_s].toObject()[QLatin1String(field)].toString();
}

class RoutePlayProgram : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }

    // orbelin on an installation with a 640 x 480 map whose corner file
    // gives the two corners, loaded with LAAD.
    void startOnMap(const std::map<QString, QString>& record, const QByteArray& lowerLeft,
                    const QByteArray& upperRight)
    {
        install.link(u"drive_c/TRAKON/Orbelin.exe"_s, Orbelin);
        install.writePrompts();
        install.writeRecord(record);
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(QColor(235, 230, 215));
        // QImage::save makes no folders, so the file is first written empty through the
        // installation and the picture then replaces it.
        install.write(u"drive_c/KAARTEN/RIT.bmp"_s, "");
        ASSERT_TRUE(picture.save(install.hostPath(u"drive_c/KAARTEN/RIT.bmp"_s), "BMP"));
        // Pixel rows count downwards: the lower left corner is tied to 0, 480 and the upper right
        // one to 640, 0.
        install.write(u"drive_c/KAARTEN/RIT.dbm"_s,
                      cornerFileText("Rit", lowerLeft + ", 0 , 480", upperRight + ", 640, 0"));
        ASSERT_TRUE(program.start(Orbelin, install, install.trakonFolder()));
        ASSERT_TRUE(program.waitForWindow());
        program.must(u"file C:\\KAARTEN\\RIT.bmp"_s);
        program.must(u"click Command2"_s);
        // The width alone would only tell that a picture is there; a left edge other than 0 tells
        // that the corner file has been applied too. This works because neither map begins at
        // longitude 0: one starts at 4.8, the other at -91.62.
        ASSERT_TRUE(program.waitFor([&] {
            return program.vars()[u"MapWidth"_s].toInt() == 640 &&
                   program.vars()[u"MapLeft"_s].toDouble() != 0;
        }));
        // The edges come from the running program instead of the corner texts, so placed()
        // calculates with the same numbers as the program and a difference in a marker can't stem
        // from reading the corners differently.
        const QJsonObject vars = program.vars();
        frame.MapTop = vars[u"MapTop"_s].toDouble();
        frame.MapBottom = vars[u"MapBottom"_s].toDouble();
        frame.MapLeft = vars[u"MapLeft"_s].toDouble();
        frame.MapRight = vars[u"MapRight"_s].toDouble();
        frame.MapWidth = 640;
        frame.MapHeight = 480;
        frame.MapLoaded = frame.MapCalibrated = true;
    }
    bool routeMode() { return program.vars()[u"RouteModeActive"_s].toBool(); }
    // Where the transform puts a position on the loaded map.
    map::BitmapPoint placed(double latitude, double longitude)
    {
        // The hemisphere letters follow from the signs, so callers pass west and south as negative
        // degrees: -91.6 goes in with W. Needs the frame that startOnMap fills. A position off the
        // map is reported as a failure, but its marker is still returned.
        const map::GeoPlacement p = map::geoToPixel(
            {latitude, longitude, latitude < 0 ? u'S' : u'N', longitude < 0 ? u'W' : u'E'}, frame, {});
        EXPECT_EQ(p.outcome, map::GeoPlacement::Outcome::InRange) << latitude << " " << longitude;
        return p.marker;
    }

    // Declared before the program, so destroyed after it: members go in reverse order, and the
    // program doesn't outlive the folder it runs in.
    driver::Installation install;
    driver::Program program;
    map::MapState frame; // the loaded map
};

} // namespace

TEST_F(RoutePlayProgram, ADriveRecordedThenPlayedBack)
{
    // 52.0 to 52.3 N, 4.8 to 5.2 E.
    startOnMap(recordWith(u"0"_s), "520000N0044800E", "521800N0051200E");
    // Both ends of the route lie inside the map, 52.05 to 52.25 within 52.0 to 52.3 and 4.85 to
    // 5.15 within 4.8 to 5.2, so placed() can expect every fix to be in range.
    install.write(u"drive.route"_s, "52.05 4.85 80\n52.25 5.15 80\n");
    driver::SimulatedReceiver receiver;
    // start() returns true once the COM1 link exists, which must be so before Navig1 makes the
    // navigator look for its receiver.
    ASSERT_TRUE(receiver.start(Simulator, install.root(),
                               {u"--route"_s, install.hostPath(u"drive.route"_s), u"--wait"_s, u"--rate"_s,
                                u"10"_s, u"--speedup"_s, u"20"_s, u"--baud"_s, u"38400"_s}));
    program.must(u"click Navig1"_s);
    // A minimum, not the exact number: more fixes may come in before navigation has stopped, so
    // the checks below count with fixes.size().
    constexpr int Fixes = 60;
    ASSERT_TRUE(program.waitFor([&] { return program.events(u"fix"_s).size() >= Fixes; }, 60000));
    program.must(u"click Navig1"_s);
    // The same button also stops navigation. The fixes are read after this wait, so none can be
    // added to the log that is missing from the list.
    ASSERT_TRUE(program.waitFor([&] { return !program.vars()[u"NavigationActive"_s].toBool(); }));
    receiver.stop();
    const QJsonArray fixes = program.events(u"fix"_s);

    program.must(u"click Command1"_s);
    ASSERT_TRUE(program.waitFor([&] { return routeMode(); }));
    EXPECT_TRUE(program.widget(u"Frame10"_s)[u"visible"_s].toBool());
    program.must(u"click Play1"_s);
    // Both conditions are needed: the count shows that the points came, the end of route mode that
    // no more will follow. A surplus point is then caught by the exact comparison of sizes.
    ASSERT_TRUE(program.waitFor(
        [&] { return program.events(u"point"_s).size() >= fixes.size() && !routeMode(); }, 60000));

    // Every recorded fix, in the order driven, where the transform puts it.
    const QByteArray log = install.read(u"drive_c/TRAKON/ROUTE1.KVL"_s);
    const QJsonArray points = program.events(u"point"_s);
    // Fatal, because the loop uses one index for both lists.
    ASSERT_EQ(points.size(), fixes.size());
    for (qsizetype n = 0; n < points.size(); ++n) {
        const double latitude = text::toNumber(readout(fixes[n], "Latid")).value_or(0);
        const double longitude = text::toNumber(readout(fixes[n], "Longi")).value_or(0);
        EXPECT_EQ(points[n][u"source"_s].toString(), "route");
        // A tolerance of 1e-9 degree is about a tenth of a millimetre, so the log has to carry the
        // position practically unrounded.
        EXPECT_NEAR(text::toNumber(readout(points[n], "Latid")).value_or(0), latitude, 1e-9) << n;
        EXPECT_NEAR(text::toNumber(readout(points[n], "Longi")).value_or(0), longitude, 1e-9) << n;
        EXPECT_EQ(readout(points[n], "NSText"), "N") << n;
        EXPECT_EQ(readout(points[n], "EWText"), "E") << n;
        // Converting to a number drops leading zeros before the degree sign is added: a fix
        // showing 045 would have to be played as 45°.
        EXPECT_EQ(readout(points[n], "Koers"), QString::number(readout(fixes[n], "Koers").toInt()) + u"°"_s)
            << n;
        // The log keeps whole knots: the speed of the record, in km/h.
        const auto record = route::decodeRouteRecord(log.mid((n + 1) * route::RouteRecordSize));
        ASSERT_TRUE(record) << n;
        // The conversion cuts off and doesn't round: 43 knots are 79.636 km/h and must show as 79.
        EXPECT_EQ(readout(points[n], "Speed"), QString::number(int(record->speedKnots * 1.852))) << n;
        EXPECT_EQ(readout(points[n], "Smode"), "kmh") << n;
        const map::BitmapPoint at = placed(latitude, longitude);
        const QJsonArray marker = points[n][u"marker"_s].toArray();
        EXPECT_EQ(marker[0].toInt(), at.x) << n;
        EXPECT_EQ(marker[1].toInt(), at.y) << n;
    }
    // Without this, a receiver standing still would pass the whole loop.
    EXPECT_NE(readout(points.first(), "Latid"), readout(points.last(), "Latid")) << "the cross moved";

    program.must(u"click cmdQuit"_s); // closes the panel
    // The same button first closes the panel and then ends the program, so the second click must
    // wait until the first has taken effect.
    ASSERT_TRUE(program.waitFor([&] { return !program.widget(u"Frame10"_s)[u"visible"_s].toBool(); }));
    program.must(u"click cmdQuit"_s);
    EXPECT_EQ(program.waitForExit(), 0);
}

TEST_F(RoutePlayProgram, AReceiversTrackFileOverItsMap)
{
    // 30 02.40' to 30 04.20' N, 91 37.20' to 91 34.80' W.
    startOnMap(recordWith(u"1"_s), "300240N0913720W", "300420N0913480W");
    QFile trk(QStringLiteral(TRAKON_TEST_DATA "/pcx5/pcx.trk"));
    ASSERT_TRUE(trk.open(QIODevice::ReadOnly));
    install.write(u"drive_c/GPS/pcx.trk"_s, trk.readAll());
    const std::vector<GpxPoint> expected = gpxPoints(QStringLiteral(TRAKON_TEST_DATA "/pcx5/tracks.gpx"));
    // Fixes the number of reference points, so that a GPX file read as empty can't agree with a
    // play-back that shows nothing.
    ASSERT_EQ(expected.size(), 64u);

    program.must(u"file C:\\GPS\\pcx.trk"_s);
    // Play1 isn't clicked in this test: with a track file, Command1 is enough to get the points
    // shown.
    program.must(u"click Command1"_s);
    // The fastest pace: the points lie two hours apart.
    program.must(u"setvalue PlayPace 11"_s);
    ASSERT_TRUE(
        program.waitFor([&] { return program.statusTexts().contains(u" ROUTE-PLAY READY "_s); }, 30000));
    const QJsonArray points = program.events(u"point"_s);
    ASSERT_EQ(points.size(), qsizetype(expected.size()));
    for (qsizetype n = 0; n < points.size(); ++n) {
        const GpxPoint& gpx = expected[size_t(n)];
        EXPECT_EQ(points[n][u"source"_s].toString(), "track");
        EXPECT_NEAR(text::toNumber(readout(points[n], "Latid")).value_or(0), gpx.latitude, 0.00001) << n;
        // The program shows a positive longitude with the letter W where GPX has a negative one,
        // so the shown value is negated before comparing.
        EXPECT_NEAR(-text::toNumber(readout(points[n], "Longi")).value_or(0), gpx.longitude, 0.00001) << n;
        EXPECT_EQ(readout(points[n], "NSText"), "N") << n;
        EXPECT_EQ(readout(points[n], "EWText"), "W") << n;
        EXPECT_EQ(readout(points[n], "Tijds"), gpx.time) << n;
        const map::BitmapPoint at = placed(gpx.latitude, gpx.longitude);
        const QJsonArray marker = points[n][u"marker"_s].toArray();
        // One pixel of this map is 0.04 / 640 = 0.0000625 degree. The 0.00001 allowed above is
        // less than a fifth of that, yet enough to carry a point over a pixel edge.
        EXPECT_NEAR(marker[0].toInt(), at.x, 1) << n;
        EXPECT_NEAR(marker[1].toInt(), at.y, 1) << n;
    }
    EXPECT_EQ(program.widget(u"Smode"_s)[u"text"_s].toString(), "End");
    // Route mode has ended by itself, and here a single click on cmdQuit ends the program.
    EXPECT_FALSE(routeMode());
    program.must(u"click cmdQuit"_s);
    EXPECT_EQ(program.waitForExit(), 0);
}

TEST_F(RoutePlayProgram, APlayBackPacedByItsRecordsTimesAtAPaceTheUserSees)
{
    // 52.0 to 52.3 N, 4.8 to 5.2 E; twelve records ten seconds apart, an
    // hour ago.
    startOnMap(recordWith(u"0"_s), "520000N0044800E", "521800N0051200E");
    // The default record serves as the zero record that opens a block; the twelve records of the
    // drive follow it.
    QByteArray log = route::encodeRouteRecord({});
    const QDateTime start(QDate(2026, 2, 3), QTime(8, 0, 0));
    for (int i = 0; i < 12; ++i) {
        route::RouteRecord r;
        r.kind = 'M';
        r.time = route::secondsSince1995(start.addSecs(10 * i));
        r.latitudeLetter = 'N';
        // Runs from 52.1 to 52.111, at longitude 5.0 well inside the map.
        r.latitude = 52.1 + i * 0.001;
        r.longitudeLetter = 'E';
        r.longitude = 5.0;
        r.speedKnots = 20;
        r.speedUnit = '1';
        log += route::encodeRouteRecord(r);
    }
    install.write(u"drive_c/TRAKON/ROUTE1.KVL"_s, log);

    program.must(u"click Command1"_s);
    ASSERT_TRUE(program.waitFor([&] { return program.widget(u"PlayPace"_s)[u"visible"_s].toBool(); }));
    EXPECT_EQ(program.widget(u"PlayPaceText"_s)[u"text"_s].toString(), "60 x");
    // Set before Play1, since play-back begins at the chosen moment. The start lands in hour 7 and
    // the first record is at 8:00:00, so none of the twelve is skipped.
    program.must(u"setvalue HScroll1 2"_s); // two hours back: the whole drive
    program.must(u"click Play1"_s);
    ASSERT_TRUE(
        program.waitFor([&] { return program.events(u"point"_s).size() == 12 && !routeMode(); }, 20000));
    const QJsonArray points = program.events(u"point"_s);
    // Ten seconds at 60 times is about 167 ms; 150 leaves room for timer jitter. There is no upper
    // limit, so a busy machine doesn't fail the test.
    for (qsizetype n = 1; n < points.size(); ++n)
        EXPECT_GE(points[n][u"t"_s].toInteger() - points[n - 1][u"t"_s].toInteger(), 150)
            << n << ": ten seconds of the drive at 60 times";
    // After the play-back, the start moment as chosen: day and hour unpadded.
    EXPECT_TRUE(QRegularExpression(u"^3-02-26 7:\\d\\d:\\d\\d  $"_s)
                    .match(program.widget(u"Text7"_s)[u"text"_s].toString())
                    .hasMatch())
        << program.widget(u"Text7"_s)[u"text"_s].toString().toStdString();

    // Real time: each record for ten seconds (at most two, then the next).
    program.must(u"setvalue PlayPace 0"_s);
    EXPECT_EQ(program.widget(u"PlayPaceText"_s)[u"text"_s].toString(), "1 x");
    // Events pile up over the program's life. Without the mark, the twelve points of the first
    // play-back would satisfy the wait for three at once.
    const qsizetype mark = program.mark();
    program.must(u"click Play1"_s);
    ASSERT_TRUE(program.waitFor([&] { return program.events(u"point"_s, mark).size() >= 3; }, 20000));
    const QJsonArray slow = program.events(u"point"_s, mark);
    // The gap is capped at two seconds, with 100 ms allowed for jitter. At the full ten seconds
    // per record the third point would need 20 seconds, the whole timeout of the wait above.
    EXPECT_GE(slow[2][u"t"_s].toInteger() - slow[1][u"t"_s].toInteger(), 1900);
    // Clicked while records are still left to play: it has to break off the play-back and hide the
    // pace control, not end the program.
    program.must(u"click cmdQuit"_s);
    ASSERT_TRUE(program.waitFor([&] { return !routeMode(); }));
    EXPECT_FALSE(program.widget(u"PlayPace"_s)[u"visible"_s].toBool());
    program.must(u"click cmdQuit"_s);
    EXPECT_EQ(program.waitForExit(), 0);
}
