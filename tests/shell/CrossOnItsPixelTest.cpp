// The cross's centre on the screen pixel that shows the position, read
// from the grabbed picture: at every zoom level, on the moving map and on
// a map left where the user scrolled it, in navigation and for a go-to.

#include "NavigatorFixture.h"
#include "NmeaSentence.h"

#include "QtPrinters.h"
#include "ScreenGrab.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapView.h"
#include "navigator/map/MarkerCross.h"
#include "navigator/map/ZoomGeometry.h"
#include "navigator/shell/window/Form2.h"
#include "platform/serial/ScriptedSerialPort.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString MapFile = u"C:\\MAPS\\Grid.bmp"_s;
// 100 x 75 pixels from 52 N 4 E to 52 15' N 4 25' E: a pixel is a quarter of
// a minute of longitude and a fifth of a minute of latitude, so that every
// zoom level enlarges it.
const QByteArray CornerFile = "Grid\r\nBitmap \r\nKVL\r\n520000N0040000E, 0 , 75\r\n"
                              "521500N0042500E, 100, 0\r\n\r\n";
constexpr QSize MapSize(100, 75);
// The one black pixel of the map, and the position in its middle:
// 4 deg 9.375' E, 52 deg 10.3' N.
constexpr QPoint Target(37, 23);
const QColor TargetColour(0, 0, 0);
const QString TargetFix = u"GPRMC,120000,A,5210.300,N,00409.375,E,000.0,000.0,040127,,"_s;

class CrossOnItsPixel : public NavigatorFixture {
protected:
    void SetUp() override
    {
        NavigatorFixture::SetUp();
        QImage picture(MapSize, QImage::Format_RGB32);
        picture.fill(QColor(250, 250, 200));
        picture.setPixelColor(Target, TargetColour);
        writeFile(MapFile, "");
        ASSERT_TRUE(picture.save(hostPath(MapFile), "BMP"));
        writeFile(u"C:\\MAPS\\Grid.dbm"_s, CornerFile);
        writeRecord({{"SoundOn", "0"}});
        platform::platform().makeSerialPort = [this] {
            auto made = std::make_unique<platform::ScriptedSerialPort>();
            port = made.get();
            return made;
        };
    }
    shell::Form2& w() { return navigator->window(); }
    map::MapView& mapView() { return navigator->mapView(); }

    void loadAtZoom(int level)
    {
        platform::platform().automation.files.push_back(MapFile);
        w().Command2->click();
        mapView().zoomToLevel(level);
    }
    // NAV, one fix on the target, STOP once it is shown.
    void navigateToTheTarget()
    {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (port && port->isOpen() && port->bytesWaiting() == 0 && !fed) {
                fed = true;
                port->feed(nmeaSentence(TargetFix));
            } else if (fed && w().Tijds->text() == "12:00:00") {
                watch.stop();
                w().Navig1->click();
            }
        });
        fed = false;
        watch.start(5);
        w().Navig1->click();
    }

    // Where the grabbed picture's cross has its open centre (inside
    // coordinates), and whether the map shows the target within one pixel
    // of it.
    ::testing::AssertionResult crossOnTheTarget()
    {
        settle();
        const QImage grabbed = freshlyPainted(*w().Picture1)
                                   .copy(QRect(QPoint(map::MapPicture::Border, map::MapPicture::Border),
                                               w().Picture1->insideSize()));
        std::vector<int> inRow(grabbed.height()), inColumn(grabbed.width());
        for (int y = 0; y < grabbed.height(); ++y)
            for (int x = 0; x < grabbed.width(); ++x)
                if (grabbed.pixelColor(x, y) == map::CrossColour) {
                    ++inRow[y];
                    ++inColumn[x];
                }
        const int centreY = int(std::max_element(inRow.begin(), inRow.end()) - inRow.begin());
        const int centreX = int(std::max_element(inColumn.begin(), inColumn.end()) - inColumn.begin());
        if (inRow[centreY] == 0)
            return ::testing::AssertionFailure() << "no cross on the picture";
        // The map as shown under the cross.
        const QImage shown = w().Picture1->picture();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (shown.valid(centreX + dx, centreY + dy) &&
                    shown.pixelColor(centreX + dx, centreY + dy) == TargetColour)
                    return ::testing::AssertionSuccess();
        QPoint target(-1, -1);
        for (int y = 0; y < shown.height() && target.x() < 0; ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == TargetColour) {
                    target = {x, y};
                    break;
                }
        return ::testing::AssertionFailure()
               << "the cross's centre is at (" << centreX << ", " << centreY
               << "), the target's first pixel at (" << target.x() << ", " << target.y() << ")";
    }

    platform::ScriptedSerialPort* port = nullptr;
    bool fed = false;
};

} // namespace

TEST_F(CrossOnItsPixel, NavigationPutsItOnThePositionAtEveryZoomOnAMovingOrStillMap)
{
    runMainWindow([&] {
        for (int level = 0; level <= map::MaxZoomLevel; ++level) {
            for (const bool moving : {true, false}) {
                loadAtZoom(level);
                w().Check1->setChecked(moving);
                if (!moving) {
                    // The user scrolled the still map to where the vehicle is.
                    const map::ZoomClip clip = map::zoomClip(level, MapSize.width(), MapSize.height());
                    w().HScroll3->setValue(
                        map::centredScroll(Target.x(), MapSize.width(), level, clip.horizontalMaximum));
                    w().VScroll3->setValue(
                        map::centredScroll(Target.y(), MapSize.height(), level, clip.verticalMaximum));
                }
                navigateToTheTarget();
                EXPECT_TRUE(crossOnTheTarget())
                    << "zoom " << level << (moving ? ", moving map" : ", still map");
            }
        }
    });
}

TEST_F(CrossOnItsPixel, GoToLatitudeLongitudePutsItOnThePositionAtEveryZoom)
{
    runMainWindow([&] {
        for (int level = 0; level <= map::MaxZoomLevel; ++level) {
            loadAtZoom(level);
            w().Latid->setText(u"52,1716666666667"_s);
            w().Longi->setText(u"4,15625"_s);
            w().NSText->setText(u"N"_s);
            w().EWText->setText(u"E"_s);
            w().Command4->click();
            EXPECT_TRUE(crossOnTheTarget()) << "zoom " << level;
        }
    });
}
