// The map picture and its scroll bars repaint only what changed; what is on
// the screen must stay what a full repaint would show.

#include "ScreenGrab.h"
#include "TestApplication.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapScrollBar.h"
#include "navigator/map/PictureClipper.h"
#include "navigator/night/NightColours.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

namespace {

void drawCross(map::MapPicture& picture, QPoint at)
{
    QPainter painter(&picture.drawing());
    painter.setPen(Qt::red);
    painter.drawLine(at - QPoint(6, 0), at + QPoint(6, 0));
    painter.drawLine(at - QPoint(0, 6), at + QPoint(0, 6));
    picture.drawingChanged(QRect(at - QPoint(6, 6), QSize(13, 13)));
}

// A window with a map picture, and a box inside the picture, which splits
// what the picture repaints into many rectangles.
map::MapPicture* pictureInWindow(QWidget& window)
{
    window.resize(420, 320);
    auto* picture = new map::MapPicture(&window);
    picture->setGeometry(10, 10, 404, 304);
    auto* corner = new QLineEdit(QStringLiteral("52.58 N"), picture);
    picture->placeInside(corner, QRect(0, 0, 80, 22));
    return picture;
}

// What a widget was asked to paint: how many paint events, and each
// event's region.
class PaintedRegions : public QObject {
public:
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

} // namespace

TEST(MapPainting, TheScreenShowsWhatAFullRepaintWouldAfterEveryStep)
{
    testApplication();
    QWidget window;
    map::MapPicture* picture = pictureInWindow(window);
    ASSERT_TRUE(shownOnScreen(window));

    const QSize inside = picture->insideSize();
    // A full repaint with the direct drawing laid over it by hand: the
    // cross's pixels are opaque, so laying them again changes nothing where
    // the drawing layer drew them.
    const auto expected = [&] {
        QImage full = freshlyPainted(*picture);
        QPainter(&full).drawImage(map::MapPicture::Border, map::MapPicture::Border, picture->drawing());
        return full;
    };
    const auto check = [&](const char* step) {
        settle();
        EXPECT_EQ(differingPixels(onScreen(*picture), expected()), 0) << step;
    };
    check("without a picture");
    picture->showPicture(gradientPicture(inside, 0));
    check("a picture shown");
    drawCross(*picture, {100, 100});
    check("a cross drawn");
    picture->repaintPicture();
    drawCross(*picture, {103, 101});
    check("the cross moved on the still picture");
    drawCross(*picture, {30, 10});
    check("a cross over the corner box");
    picture->repaintPicture();
    check("the cross over the box erased");
    drawCross(*picture, {40, 12});
    check("a cross over the box again");
    picture->eraseDrawing(QRect(34, 6, 13, 13));
    check("the drawing over the box erased in part");
    picture->showPicture(gradientPicture(inside, 7));
    drawCross(*picture, {200, 150});
    check("the clip moved and a new cross");
    picture->showPicture(gradientPicture(inside / 2, 3));
    check("a smaller picture leaves the window colour around it");
}

TEST(MapPainting, AnEnlargedClipDrawnStraightOntoTheScreenIsTheClipItself)
{
    testApplication();
    QWidget window;
    map::MapPicture* picture = pictureInWindow(window);
    // A box of the window that lies over the picture: Qt repaints it only
    // where it changed, so what the picture draws must stay out of it.
    auto* over = new QLineEdit(QStringLiteral("over the map"), &window);
    over->setGeometry(300, 250, 100, 40);
    ASSERT_TRUE(shownOnScreen(window));

    const QSize inside = picture->insideSize();
    map::PictureClipper clipper;
    clipper.setPicture(gradientPicture({97, 61}, 5));
    clipper.stretchX = inside.width();
    clipper.stretchY = inside.height();
    // The whole window: what lies over the picture counts too.
    const auto check = [&](const char* what) {
        settle();
        EXPECT_EQ(differingPixels(onScreen(window), freshlyPainted(window)), 0) << what;
    };
    const struct {
        QRect clip;
        const char* what;
    } steps[] = {
        {{10, 5, 40, 30}, "inside the bitmap, 10 times"},
        {{11, 5, 40, 30}, "moved a pixel"},
        {{70, 45, 40, 30}, "over the right and bottom edges: black beyond"},
        {{-7, -3, 40, 30}, "over the left and top edges"},
        {{0, 0, 97, 61}, "the whole bitmap, by no whole factor"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        clipper.clipX = step.clip.x();
        clipper.clipY = step.clip.y();
        clipper.clipWidth = step.clip.width();
        clipper.clipHeight = step.clip.height();
        picture->showClip(clipper);
        EXPECT_EQ(picture->picture(), clipper.clip());
        check("shown");
        drawCross(*picture, {30, 12});
        settle();
        picture->repaintPicture();
        drawCross(*picture, {290, 236});
        check("a cross moved over it, by the box over the picture");
    }
}

TEST(MapPainting, AScrollBarRepaintsOnlyWhenItsHandleMoves)
{
    testApplication();
    QWidget window;
    window.resize(40, 420);
    auto* bar = new map::MapScrollBar(Qt::Vertical, &window);
    bar->setGeometry(0, 0, 17, 400);
    bar->setRange(0, 20000); // a bitmap's height: the handle moves a pixel every ~50
    bar->setValue(10000);
    PaintCounter counter;
    bar->installEventFilter(&counter);
    ASSERT_TRUE(shownOnScreen(window));
    settle();

    counter.paints = 0;
    bar->setValue(10001);
    settle();
    EXPECT_EQ(counter.paints, 0) << "a value that leaves the handle in place";

    for (int value = 10001; value < 12000; value += 7)
        bar->setValue(value);
    settle();
    EXPECT_GT(counter.paints, 0) << "the handle moved";
    EXPECT_EQ(differingPixels(onScreen(*bar), freshlyPainted(*bar)), 0);
}

TEST(MapPainting, AClipMovedOnTheScreenIsWhatAFullRepaintWouldShow)
{
    testApplication();
    QWidget window;
    map::MapPicture* picture = pictureInWindow(window);
    // The box's blinking caret would change the screen between two looks.
    for (QLineEdit* box : picture->findChildren<QLineEdit*>())
        box->setFocusPolicy(Qt::NoFocus);
    ASSERT_TRUE(shownOnScreen(window));

    const QSize inside = picture->insideSize(); // 400 x 300
    map::PictureClipper clipper;
    clipper.setPicture(gradientPicture({900, 700}, 3));
    clipper.stretchX = inside.width();
    clipper.stretchY = inside.height();
    const QLineEdit* cornerBox = picture->findChild<QLineEdit*>();
    PaintedRegions painted;
    picture->installEventFilter(&painted);
    const auto expected = [&] {
        QImage full = freshlyPainted(window);
        QPainter(&full).drawImage(picture->pos() + QPoint(map::MapPicture::Border, map::MapPicture::Border),
                                  picture->drawing());
        return full;
    };
    // Clip sizes: whole enlargements, one at the picture's size, one by no
    // whole factor, and shrinks: drawn smoothly from the bitmap (1.25
    // times), from its first halved copy (1.5 times) and by another factor
    // along each side (2.1 and 2.3 times).
    const QSize clips[] = {{200, 150}, {100, 100}, {400, 300}, {250, 190},
                           {500, 375}, {600, 450}, {850, 690}};
    // Moves of the clip, each from where the last left it: every direction,
    // onto each edge of the bitmap, and beyond the picture.
    const struct {
        QPoint to;
        const char* what;
        bool small; // a few pixels from the last
    } moves[] = {
        {{301, 200}, "right", true},
        {{300, 200}, "left", true},
        {{300, 201}, "down", true},
        {{300, 198}, "up", true},
        {{303, 202}, "down right", true},
        {{301, 204}, "down left", true},
        {{304, 200}, "up right", true},
        {{302, 198}, "up left", true},
        {{0, 198}, "onto the left edge", false},
        {{0, 0}, "onto the top", false},
        {{-1, 0}, "to the right edge", false},
        {{-1, -1}, "to the bottom", false},
        {{-2, -1}, "off the right edge", true},
        {{-2, -3}, "off the bottom", true},
        {{40, 30}, "far", false},
    };
    map::PictureClipper::Frame lastShown;
    for (const auto& [clip, night] : {std::pair{clips[0], false},
                                      {clips[1], false},
                                      {clips[2], false},
                                      {clips[3], false},
                                      {clips[4], false},
                                      {clips[5], false},
                                      {clips[6], false},
                                      {clips[0], true},
                                      {clips[3], true},
                                      {clips[5], true}}) {
        SCOPED_TRACE(testing::Message()
                     << clip.width() << " x " << clip.height() << (night ? " at night" : ""));
        picture->setNight(night);
        clipper.clipWidth = clip.width();
        clipper.clipHeight = clip.height();
        const int right = 900 - clip.width();
        const int bottom = 700 - clip.height();
        for (const auto& move : moves) {
            SCOPED_TRACE(move.what);
            clipper.clipX = move.to.x() < 0 ? right + move.to.x() + 1 : move.to.x();
            clipper.clipY = move.to.y() < 0 ? bottom + move.to.y() + 1 : move.to.y();
            settle();
            painted.regions.clear();
            // As the moving map does it: the new clip, then the cross on it.
            picture->showClip(clipper);
            picture->repaintPicture();
            const QPoint centre(inside.width() / 2, inside.height() / 2);
            drawCross(*picture, centre);
            settle();
            // A small move repaints the picture once, as one rectangle
            // (less the box Qt paints itself); a picture that stands where
            // it stood repaints only where the cross lay and lies.
            if (move.small && lastShown.clipWidth == clip.width()) {
                const QPoint shift = clipper.frame().zoomedOrigin() - lastShown.zoomedOrigin();
                SCOPED_TRACE(testing::Message() << "moved by " << shift.x() << ", " << shift.y());
                ASSERT_EQ(painted.regions.size(), 1u);
                const QRegion& region = painted.regions.front();
                const QRect insideRect(QPoint(map::MapPicture::Border, map::MapPicture::Border), inside);
                if (shift.isNull())
                    EXPECT_EQ(
                        region,
                        QRegion(
                            QRect(centre - QPoint(6, 6), QSize(13, 13)).translated(insideRect.topLeft())));
                else
                    EXPECT_EQ(region + cornerBox->geometry(), QRegion(insideRect));
            }
            EXPECT_EQ(differingPixels(onScreen(window), expected()), 0);
            lastShown = clipper.frame();
        }
    }
    picture->setNight(true);
    // Two moves before the screen is painted: the first's repaint still
    // pending when the second moves it.
    clipper.clipWidth = 200;
    clipper.clipHeight = 150;
    clipper.clipX = 100;
    clipper.clipY = 100;
    picture->showClip(clipper);
    settle();
    clipper.clipX = 120;
    picture->showClip(clipper);
    clipper.clipX = 118;
    clipper.clipY = 103;
    picture->showClip(clipper);
    settle();
    EXPECT_EQ(differingPixels(onScreen(window), expected()), 0) << "two moves at once";
    picture->setNight(false);
    clipper.clipX = 119;
    picture->showClip(clipper);
    settle();
    EXPECT_EQ(differingPixels(onScreen(window), expected()), 0) << "day again, then a move before the paint";
}

TEST(MapPainting, NightAndDayShowExactlyTheirColoursOfTheClip)
{
    testApplication();
    QWidget window;
    window.resize(420, 320);
    auto* picture = new map::MapPicture(&window);
    picture->setGeometry(10, 10, 404, 304);
    ASSERT_TRUE(shownOnScreen(window));

    const QSize inside = picture->insideSize();
    map::PictureClipper clipper;
    clipper.setPicture(gradientPicture({900, 700}, 3));
    clipper.stretchX = inside.width();
    clipper.stretchY = inside.height();
    const auto insideOnScreen = [&] {
        return onScreen(*picture).copy(
            QRect(QPoint(map::MapPicture::Border, map::MapPicture::Border), inside));
    };
    // Each step switches the colours or moves the clip; the tiles made by
    // one light must never show by the other. The clips run over the
    // bitmap's edge, where the black beyond turns to night colours too.
    const struct {
        bool night;
        QPoint at;
    } steps[] = {
        {false, {880, 680}}, {true, {880, 680}},  {true, {884, 683}},
        {false, {884, 683}}, {false, {860, 690}}, {true, {860, 690}},
    };
    for (const QSize clip : {QSize(200, 150), QSize(600, 450)}) {
        clipper.clipWidth = clip.width();
        clipper.clipHeight = clip.height();
        for (const auto& step : steps) {
            SCOPED_TRACE(testing::Message() << clip.width() << " x " << clip.height() << " at " << step.at.x()
                                            << ", " << step.at.y() << (step.night ? " by night" : " by day"));
            clipper.clipX = step.at.x();
            clipper.clipY = step.at.y();
            picture->setNight(step.night);
            picture->showClip(clipper);
            settle();
            const QImage day = clipper.clip().copy();
            const QImage expected = step.night ? night::nightMapPicture(day) : day;
            EXPECT_EQ(picture->picture(), expected);
            EXPECT_EQ(differingPixels(insideOnScreen(), expected), 0);
        }
    }
}
