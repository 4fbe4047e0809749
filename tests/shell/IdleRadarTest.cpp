#include "navigator/shell/radar/IdleRadar.h"

#include "ScreenGrab.h"
#include "TestApplication.h"
#include "navigator/map/MapPicture.h"
#include "navigator/shell/radar/RadarFigure.h"
#include "navigator/shell/window/ShapeWidget.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

bool anythingDrawn(const QImage& drawing)
{
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            if (qAlpha(drawing.pixel(x, y)) != 0)
                return true;
    return false;
}

struct RadarPicture {
    RadarPicture()
    {
        picture.resize(500, 460);
        picture.placeInside(&dot, QRect(240, 220, 17, 16));
        picture.show();
    }
    QApplication& app = testApplication(); // before the widgets
    map::MapPicture picture;
    shell::ShapeWidget dot{QColor(0, 64, 0), &picture};
};

} // namespace

TEST(IdleRadar, DrawsNothingWhenAMapIsLoadedAlready)
{
    RadarPicture radar;
    bool mapLoaded = true;
    int clockShown = 0;
    shell::IdleRadar(radar.picture, radar.dot, mapLoaded, [&] { ++clockShown; }).run();
    EXPECT_FALSE(anythingDrawn(radar.picture.drawing()));
    EXPECT_EQ(clockShown, 0);
}

TEST(IdleRadar, TurnsPacedUntilAMapIsLoadedAndThenStopsAtOnce)
{
    RadarPicture radar;
    bool mapLoaded = false;
    int clockShown = 0;
    QTimer::singleShot(400, [&] { mapLoaded = true; });
    QElapsedTimer clock;
    clock.start();
    shell::IdleRadar(radar.picture, radar.dot, mapLoaded, [&] { ++clockShown; }).run();
    const qint64 took = clock.elapsed();

    EXPECT_GE(took, 400);
    EXPECT_LT(took, 400 + 1000) << "a loaded map ends the sweep";
    // Paced: 9 steps of half a degree every 50 ms turn the sweep some 36
    // degrees in 400 ms, where a spinning loop would go round and round;
    // the clock shows every 10 degrees.
    EXPECT_GE(clockShown, 1);
    EXPECT_LE(clockShown, 8);
    const QPoint c = shell::radarCentre(radar.picture.insideSize());
    EXPECT_EQ(radar.picture.drawing().pixelColor(shell::radarPoint(c, 45, 178)), QColor(0, 0, 0));
    EXPECT_EQ(radar.picture.drawing().pixelColor(shell::radarPoint(c, 310, 110)), QColor(Qt::transparent))
        << "the sweep has not come round to 310 degrees (off the spokes)";
}

namespace {

// The sweep as drawn stroke by stroke, every step in full: each frame's end
// must look like this.
class FullSweep {
public:
    FullSweep(QSize inside, QPoint centre, QRect dot)
        : drawing_(inside, QImage::Format_ARGB32_Premultiplied), centre_(centre), dot_(dot)
    {
        drawing_.fill(Qt::transparent);
        paint(shell::radarDial(centre_));
    }
    void step(int step)
    {
        paint(shell::radarSweepStep(centre_, step));
        if (shell::sweepStepShowsTime(step)) {
            QPainter painter(&drawing_);
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.fillRect(dot_, Qt::transparent);
        }
    }
    const QImage& drawing() const { return drawing_; }

private:
    void paint(const std::vector<shell::RadarStroke>& strokes)
    {
        QPainter painter(&drawing_);
        painter.setBrush(Qt::NoBrush);
        for (const auto& stroke : strokes) {
            if (const auto* line = std::get_if<shell::RadarLine>(&stroke)) {
                painter.setPen(QPen(line->colour, 0));
                painter.drawLine(line->from, line->to);
            } else if (const auto* circle = std::get_if<shell::RadarCircle>(&stroke)) {
                painter.setPen(QPen(circle->colour, 0));
                painter.drawEllipse(circle->centre, circle->radius, circle->radius);
            }
        }
    }
    QImage drawing_;
    QPoint centre_;
    QRect dot_;
};

} // namespace

TEST(IdleRadar, AFramesEndShowsWhatDrawingEveryStepInFullWould)
{
    RadarPicture radar;
    bool mapLoaded = false;
    // Loaded while the radar waits for its next frame: it stops at a frame's end.
    QTimer::singleShot(700, [&] { mapLoaded = true; });
    shell::IdleRadar(radar.picture, radar.dot, mapLoaded, [] {}).run();

    const QImage shown = radar.picture.drawing();
    FullSweep full(radar.picture.insideSize(), shell::radarCentre(radar.picture.insideSize()),
                   QRect(240, 220, 17, 16));
    int matchingFrame = -1;
    for (int step = 0; step < shell::SweepSteps && matchingFrame < 0; ++step) {
        full.step(step);
        if ((step + 1) % shell::IdleRadar::StepsPerFrame == 0 && full.drawing() == shown)
            matchingFrame = (step + 1) / shell::IdleRadar::StepsPerFrame;
    }
    EXPECT_GT(matchingFrame, 2) << "the drawing is that of a frame's end, some frames on";
}

TEST(IdleRadar, TheScreenShowsEveryFrameAsAFullRepaintWould)
{
    testApplication();
    QWidget window;
    window.resize(560, 520);
    auto* picture = new map::MapPicture(&window);
    picture->setGeometry(10, 10, 504, 464);
    picture->showPicture(gradientPicture(picture->insideSize(), 0));
    // The shapes the radar turns over, as in the main window: a grey and a
    // green circle and the centre dot that the clock's steps repaint.
    auto* outer = new shell::ShapeWidget(QColor(128, 128, 128), picture);
    auto* inner = new shell::ShapeWidget(QColor(0, 128, 0), picture);
    auto* dot = new shell::ShapeWidget(QColor(0, 64, 0), picture);
    picture->placeInside(outer, QRect(40, 20, 420, 402));
    picture->placeInside(inner, QRect(30, 46, 441, 369));
    picture->placeInside(dot, QRect(242, 223, 17, 16));
    ASSERT_TRUE(shownOnScreen(window));

    // Between frames, once the window system has taken the repaints the
    // radar asked for, the screen must hold what a full repaint would.
    bool mapLoaded = false;
    int looks = 0;
    qsizetype mostDiffering = 0;
    QImage afterGrowing;
    QTimer look;
    look.setInterval(47);
    QObject::connect(&look, &QTimer::timeout, [&] {
        settle();
        mostDiffering =
            std::max(mostDiffering, differingPixels(onScreen(*picture), freshlyPainted(*picture)));
        // Half way the window grows, as when it is maximised: the drawing
        // takes the new size and the radar turns on where it was.
        if (++looks == 10)
            picture->resize(picture->width() + 21, picture->height() + 13);
        if (looks == 12)
            afterGrowing = picture->drawing().copy();
        if (looks == 20)
            mapLoaded = true;
    });
    look.start();
    shell::IdleRadar(*picture, *dot, mapLoaded, [] {}).run();
    EXPECT_EQ(looks, 20);
    EXPECT_EQ(mostDiffering, 0);
    // More than the centre dot, which the clock's steps erase, changed.
    EXPECT_GT(differingPixels(picture->drawing(), afterGrowing), 17 * 16)
        << "the sweep turns on in the grown window";
}
