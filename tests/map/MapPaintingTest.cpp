// The map picture and its scroll bars repaint only what changed; what is on
// the screen must stay what a full repaint would show.

#include "ScreenGrab.h"
#include "TestApplication.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapScrollBar.h"

#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

void drawCross(map::MapPicture& picture, QPoint at)
{
    QPainter painter(&picture.drawing());
    painter.setPen(Qt::red);
    painter.drawLine(at - QPoint(6, 0), at + QPoint(6, 0));
    painter.drawLine(at - QPoint(0, 6), at + QPoint(0, 6));
    picture.drawingChanged(QRect(at - QPoint(6, 6), QSize(13, 13)));
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST(MapPainting, TheScreenShowsWhatAFullRepaintWouldAfterEveryStep)
{
    testApplication();
    QWidget window;
    window.resize(420, 320);
    auto* picture = new map::MapPicture(&window);
    picture->setGeometry(10, 10, 404, 304);
    // A box inside the picture splits what it repaints into many rectangles.
    auto* corner = new QLineEdit(QStringLiteral("52.58 N"), picture);
    picture->placeInside(corner, QRect(0, 0, 80, 22));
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
    picture->showPicture(gradientPicture(inside, 7));
    drawCross(*picture, {200, 150});
    check("the clip moved and a new cross");
    picture->showPicture(gradientPicture(inside / 2, 3));
    check("a smaller picture leaves the window colour around it");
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
