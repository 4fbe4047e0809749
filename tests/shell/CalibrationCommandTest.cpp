// CALIBR. in the main window: the instruction boxes, the click waits on the
// platform's pointer, the refusals that ask again, calibration at zoom 2,
// and where the corner file goes.

#include "NavigatorFixture.h"

#include "CornerFileText.h"
#include "QtPrinters.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapView.h"
#include "navigator/shell/window/Form2.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// The corner file is expected under the same name with the extension dbm, so the tests that load
// this bitmap look for C:\MAPS\Holland.dbm.
const QString MapFile = QStringLiteral("C:\\MAPS\\Holland.bmp");

// CALIBR. keeps the test inside the button's click until it has finished, so the user's typing and
// clicking are played from a timer that counts the message boxes in the journal. A test prepares
// the picture and the title and then hands calibrate a script of clicks.
class Calibrating : public NavigatorFixture {
protected:
    shell::Form2& w() { return navigator->window(); }

    // A typed point and where it is clicked, in pixels of the picture's
    // inside (negative: left of or above it), with a button.
    struct Click {
        // Degrees as typed, with a decimal comma. The N or S and E or W letters are no part of a
        // click; they stay as the window has them.
        QString latitude, longitude;
        int insideX, insideY;
        Qt::MouseButton button = Qt::LeftButton;
    };

    void writeBitmap(const QString& dosPath, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(200, 220, 240));
        writeFile(dosPath, "");
        // ASSERT_TRUE leaves this helper but not the calling test.
        ASSERT_TRUE(picture.save(hostPath(dosPath), "BMP"));
    }
    // The picture's inside at 640 x 480, so that at zoom 0 a pixel of a
    // 640 x 480 bitmap is a pixel of the picture.
    void onePixelPerPixel()
    {
        // The border lies on both sides, hence twice its width in each direction; press adds it
        // once to get from the inside to the widget's own coordinates.
        w().Picture1->resize(640 + 2 * map::MapPicture::Border, 480 + 2 * map::MapPicture::Border);
    }
    void load(const QString& path)
    {
        // The answer to the file choice has to be queued before the click, because the click runs
        // its handler before it returns.
        platform::platform().automation.files.push_back(path);
        w().Command2->click();
    }
    // What a hand does once the box before the n-th wait has been shown:
    // types the point, moves the pointer there and presses.
    void press(const Click& c)
    {
        w().Latid->setText(c.latitude);
        w().Longi->setText(c.longitude);
        const QPoint inside(c.insideX + map::MapPicture::Border, c.insideY + map::MapPicture::Border);
        desktop->setPointer(w().Picture1->mapToGlobal(inside), c.button);
        // The press reaches the picture wherever the pointer is now.
        const QPoint at(10, 10);
        // The event reports (10, 10) whatever the click, so a command that took its position from
        // the event and not from the pointer would get the same point twice.
        QMouseEvent down(QEvent::MouseButtonPress, at, w().Picture1->mapToGlobal(at), c.button, c.button,
                         Qt::NoModifier);
        QApplication::sendEvent(w().Picture1, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, w().Picture1->mapToGlobal(at), c.button, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(w().Picture1, &up);
    }
    // Runs CALIBR.; each click is made once the number of boxes shown so
    // far reaches its row's count (boxes are answered at once).
    void calibrate(const std::vector<std::pair<int, Click>>& clicks)
    {
        std::size_t next = 0;
        int boxes = int(events(QStringLiteral("messagebox")).size());
        // Counts in the script are relative to the boxes already in the journal, so a test can
        // calibrate twice without clearing it.
        const int before = boxes;
        QTimer hand;
        hand.setInterval(5);
        // Presses at most one click per tick. Two rows with the same count are therefore pressed
        // on successive ticks, which lets the second row follow a click that did not end the wait.
        QObject::connect(&hand, &QTimer::timeout, [&] {
            boxes = int(events(QStringLiteral("messagebox")).size());
            if (next < clicks.size() && boxes - before >= clicks[next].first)
                press(clicks[next++].second);
        });
        hand.start();
        // A wait that nothing ends would hang the test run.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] {
            std::fprintf(stderr, "CALIBR. still waits for a click after its last scripted one\n");
            // A failed expectation could not end the wait, since the click below has not returned;
            // ending the process does.
            std::abort();
        });
        stuck.start(30000);
        // Blocks until the calibration is over. Both timers must be running by now, because they
        // fire from the event handling inside the waits.
        w().Command16->click();
        EXPECT_EQ(next, clicks.size()) << "every click was taken";
    }
    QStringList boxLines(int fromEnd = 0)
    {
        const QJsonArray boxes = events(QStringLiteral("messagebox"));
        QStringList out;
        // Asking further back than there are boxes gives an empty list; value() on it then yields
        // an empty string, so the test fails in its comparison and not on an index.
        if (boxes.size() <= fromEnd)
            return out;
        for (const auto& line : boxes[boxes.size() - 1 - fromEnd][QStringLiteral("lines")].toArray())
            out << line.toString();
        return out;
    }
    QStringList boxHeadings()
    {
        QStringList out;
        for (const auto& box : events(QStringLiteral("messagebox")))
            out << box[QStringLiteral("lines")].toArray().first().toString();
        return out;
    }
    QByteArray read(const QString& dosPath)
    {
        // A file that is not there reads as empty.
        return platform::platform().files->read(dosPath).value_or(QByteArray());
    }
};

const QByteArray HollandCorners =
    cornerFileText("Holland", "514400N0034800E, 0 , 480", "532000N0050480E, 640, 0");

} // namespace

TEST_F(Calibrating, WorkedExampleWritesTheCornerFileBesideTheBitmap)
{
    writeBitmap(MapFile, QSize(640, 480));
    runMainWindow([&] {
        onePixelPerPixel();
        load(MapFile);
        clearJournal();
        // A copy, taken before the calibration, to compare with the live state afterwards.
        const map::MapState before = navigator->mapState();
        w().Mtitel->setText(QStringLiteral("Holland"));
        calibrate({{1, {"52,0", "4,0", 100, 400}}, {2, {"53,0", "5,0", 600, 100}}});

        EXPECT_EQ(read(QStringLiteral("C:\\MAPS\\Holland.dbm")), HollandCorners);
        EXPECT_EQ(boxHeadings(), QStringList({"INSTRUCTION (1)", "INSTRUCTION (2)", "COORDINATES:"}));
        const QStringList result = boxLines();
        EXPECT_EQ(result.value(2), "Left-under:   N51,7333333333333  E3,8");
        EXPECT_EQ(result.value(3), "Right-top: N53,3333333333333  E5,08");
        // From its eighth line on, the result box shows the lines of the corner file.
        EXPECT_EQ(result.mid(7), QStringList({"Holland", "Bitmap ", "KVL", "514400N0034800E, 0 , 480",
                                              "532000N0050480E, 640, 0", ""}));
        EXPECT_EQ(events(QStringLiteral("messagebox")).last()[QStringLiteral("icon")].toString(), "info");
        EXPECT_EQ(w().NSText->text(), "N");
        EXPECT_EQ(w().EWText->text(), "E");
        EXPECT_EQ(w().TextLO->text(), QString::fromUtf8("51°4400'N, 003°4800'E"));
        EXPECT_EQ(w().TextRB->text(), QString::fromUtf8("53°2000'N, 005°0480'E"));
        EXPECT_EQ(w().Xtext->text(), "600") << "the second click";
        EXPECT_EQ(w().Ytext->text(), "100");
        EXPECT_TRUE(statusTexts().contains("Coord.:  100 - 400"))
            << "the pointer followed in the status line";
        const map::MapState& after = navigator->mapState();
        EXPECT_EQ(after.MapTop, before.MapTop) << "the edges in use stay until the next load";
        EXPECT_EQ(after.MapLeft, before.MapLeft);
    });
}

TEST_F(Calibrating, ExampleValuesThenRefusedClicksAreAskedAgain)
{
    writeBitmap(MapFile, QSize(640, 480));
    runMainWindow([&] {
        onePixelPerPixel();
        load(MapFile);
        clearJournal();
        w().Mtitel->setText(QStringLiteral("Holland"));
        QStringList examples;
        // The zero timer fires at the first event handling inside CALIBR., ahead of the 5 ms timer
        // whose first click overwrites these boxes.
        QTimer::singleShot(0,
                           [&] { examples << w().Latid->text() << w().Longi->text() << w().NSText->text(); });
        // A round shows two instructions and then a warning or the result, so the rounds start at
        // boxes 1, 4 and 7. Boxes 3 and 6 are the warnings and take no click.
        calibrate({
            {1, {"52,0", "4,0", -5, 400}},                   // left of the picture: the wait goes on
            {1, {"52,0", "4,0", 100, 400, Qt::RightButton}}, // any button ends it
            {2, {"53,0", "5,0", 100, 100}},                  // same x: refused, asked again
            {4, {"52,0", "4,0", 100, 400}},
            {5, {"52,0", "5,0", 600, 100}}, // equal latitudes: refused again
            {7, {"52,0", "4,0", 100, 400}},
            {8, {"53,0", "5,0", 600, 100}},
        });
        EXPECT_EQ(examples, QStringList({"52,7895", "15,8962", "N"}));
        EXPECT_EQ(boxHeadings(), QStringList({"INSTRUCTION (1)", "INSTRUCTION (2)", "WARNING!",
                                              "INSTRUCTION (1)", "INSTRUCTION (2)", "WARNING!",
                                              "INSTRUCTION (1)", "INSTRUCTION (2)", "COORDINATES:"}));
        // Nine boxes were shown, so 6 from the end is the third box, the first warning, and 3 from
        // the end is the sixth.
        EXPECT_EQ(boxLines(6).value(2), "The two points lie straight above or");
        EXPECT_EQ(boxLines(3).value(2), "The two points have the same Latitude");
        EXPECT_EQ(read(QStringLiteral("C:\\MAPS\\Holland.dbm")), HollandCorners);
    });
}

TEST_F(Calibrating, AtZoomTwoTheClipIsCalibratedAndLoadingFindsTheBitmapEdges)
{
    writeBitmap(MapFile, QSize(640, 480));
    writeRecord({{"SoundOn", "0"}});
    runMainWindow([&] {
        onePixelPerPixel();
        load(MapFile);
        w().ZoomI->click();
        w().ZoomI->click();
        ASSERT_EQ(navigator->mapView().state().ZoomLevel, 2);
        w().HScroll3->setValue(200); // as the user scrolls
        w().VScroll3->setValue(150);
        // The bitmap spans 52..53 N and 4..5 E; a clip pixel is 4 picture pixels.
        const auto lat = [](int y) { return QString::number(53 - y / 480.0, 'f', 12).replace(u'.', u','); };
        const auto lon = [](int x) { return QString::number(4 + x / 640.0, 'f', 12).replace(u'.', u','); };
        w().Mtitel->setText(QStringLiteral("Zoomed"));
        // Bitmap pixel (232, 246) lies 32 and 96 pixels into the clip that starts at (200, 150),
        // so it is clicked at (128, 384) in the picture.
        calibrate({{1, {lat(246), lon(232), (232 - 200) * 4, (246 - 150) * 4}},
                   {2, {lat(166), lon(328), (328 - 200) * 4, (166 - 150) * 4}}});
        EXPECT_EQ(w().Xtext->text(), "328");
        // The file describes a clip of 160 x 120, the bitmap's size divided by 4, placed at the
        // bitmap's upper left corner: 120/480 degree below 53 is 52 degrees 45 minutes, and
        // 160/640 degree east of 4 is 4 degrees 15 minutes. The scroll position does not enter
        // into it.
        EXPECT_EQ(read(QStringLiteral("C:\\MAPS\\Holland.dbm")),
                  "Zoomed\r\nBitmap \r\nKVL\r\n524500N0040000E, 0 , 120\r\n530000N0041500E, 160, 0\r\n\r\n");

        load(MapFile);
        const map::MapState& m = navigator->mapState();
        // Four clips of a quarter of a degree span the whole bitmap in each direction, which gives
        // back 52 to 53 N and 4 to 5 E.
        EXPECT_NEAR(m.MapTop, 53, 1e-9);
        EXPECT_NEAR(m.MapBottom, 52, 1e-9) << "the loader extrapolates to the bitmap's own edges";
        EXPECT_NEAR(m.MapLeft, 4, 1e-9);
        EXPECT_NEAR(m.MapRight, 5, 1e-9);
    });
}

TEST_F(Calibrating, WithoutAMapTempMap1InTheCurrentDirectoryAndNoFileAcrossTheEquator)
{
    writeRecord({{"Language", "0"}});
    runMainWindow([&] {
        onePixelPerPixel();
        clearJournal();
        w().Mtitel->setText(QStringLiteral("Evenaar"));
        // A pixel is 0.9/300 = 0.003 degree of latitude here, so the top edge is at 1 + 100 *
        // 0.003 = 1.3 but the bottom edge at 0.1 - 80 * 0.003 = -0.14, south of the equator.
        calibrate({{1, {"0,1", "4,0", 100, 400}}, {2, {"1,0", "5,0", 600, 100}}});
        EXPECT_EQ(boxHeadings(), QStringList({"INSTRUCTIE (1)", "INSTRUCTIE (2)", "WAARSCHUWING"}))
            << "refused for good: no further clicks asked";
        EXPECT_EQ(boxLines().value(2), "Deze kaart kan niet gecalibreerd worden!");
        const QString temporary =
            platform::platform().files->currentDirectory() + QStringLiteral("TempMap1.dbm");
        EXPECT_FALSE(platform::platform().files->exists(temporary));

        calibrate({{1, {"52,0", "4,0", 100, 400}}, {2, {"53,0", "5,0", 600, 100}}});
        EXPECT_EQ(boxLines().value(0), "COORDINATEN:");
        EXPECT_EQ(boxLines().value(2), "Links-onder:     N51,7333333333333  E3,8");
        EXPECT_TRUE(read(temporary).startsWith("Evenaar\r\nBitmap \r\nKVL\r\n514400N0034800E, 0 , 480"))
            << "no map loaded: the demo map's clip";
    });
}
