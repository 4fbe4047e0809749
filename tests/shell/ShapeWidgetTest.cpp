#include "navigator/shell/window/ShapeWidget.h"

#include "ScreenGrab.h"
#include "TestApplication.h"
#include "navigator/map/MapPicture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The circle as the shape control draws it, on white.
QImage circleOnWhite(QSize size, const QColor& fill)
{
    QImage out(size, QImage::Format_RGB32);
    out.fill(Qt::white);
    const int diameter = std::min(size.width(), size.height());
    QPainter painter(&out);
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    painter.drawEllipse(
        QRect((size.width() - diameter) / 2, (size.height() - diameter) / 2, diameter - 1, diameter - 1));
    return out;
}

} // namespace

TEST(ShapeWidget, ShowsItsCircleAtEverySizeAndInEveryPart)
{
    testApplication();
    QWidget background;
    QPalette white = background.palette();
    white.setColor(QPalette::Window, Qt::white);
    background.setPalette(white);
    background.setAutoFillBackground(true);
    background.resize(300, 200);
    auto* shape = new shell::ShapeWidget(QColor(0, 64, 0), &background);
    for (const QSize size : {QSize(120, 80), QSize(200, 190), QSize(17, 16)}) {
        shape->setGeometry(QRect(QPoint(10, 5), size));
        EXPECT_EQ(background.grab(shape->geometry()).toImage().convertToFormat(QImage::Format_RGB32),
                  circleOnWhite(size, QColor(0, 64, 0)))
            << size.width() << " x " << size.height();
        const QRect part(size.width() / 3, size.height() / 4, size.width() / 2, size.height() / 2);
        EXPECT_EQ(
            background.grab(part.translated(shape->pos())).toImage().convertToFormat(QImage::Format_RGB32),
            circleOnWhite(size, QColor(0, 64, 0)).copy(part))
            << "a part of " << size.width() << " x " << size.height();
    }
}

TEST(ShapeWidget, APartInsideOrAcrossACircleShowsWhatAWholeRepaintShows)
{
    testApplication();
    // The radar's stack: a picture, a grey circle and a green one in front
    // of it. A part inside a circle is copied from it, one across its edge
    // blended: either way it shows what a whole repaint shows.
    map::MapPicture picture;
    picture.resize(240, 220);
    picture.showPicture(gradientPicture(picture.insideSize(), 7));
    auto* back = new shell::ShapeWidget(QColor(128, 128, 128), &picture);
    auto* front = new shell::ShapeWidget(QColor(0, 128, 0), &picture);
    picture.placeInside(back, QRect(20, 10, 200, 190));
    picture.placeInside(front, QRect(10, 30, 220, 150));
    const QRect parts[] = {
        {100, 90, 16, 16}, // inside the green circle
        {40, 60, 16, 16},  // across its edge
        {24, 24, 32, 12},  // on the grey one only
        {0, 0, 240, 220},  // all of it
    };
    for (const bool frontShown : {true, false}) {
        front->setVisible(frontShown);
        const QImage whole = freshlyPainted(picture);
        for (const QRect& part : parts)
            EXPECT_EQ(picture.grab(part).toImage().convertToFormat(QImage::Format_RGB32), whole.copy(part))
                << "part at " << part.x() << ", " << part.y()
                << (frontShown ? "" : " with the green circle hidden");
    }
}
