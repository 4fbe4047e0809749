#include "navigator/map/NearestStretch.h"

#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace map;

namespace {

QImage noise(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xff000000u | (random.generate() & 0xffffffu));
    return image;
}

struct StretchCase {
    QSize out;
    QRectF target;
    QRect source;
    const char* reason;
};

} // namespace

TEST(NearestStretch, EveryPixelIsTheOneQtsPainterDraws)
{
    const QImage from = noise({97, 61});
    const StretchCase cases[] = {
        {{600, 450}, {0, 0, 600, 450}, {10, 5, 75, 56}, "zoom 3 of a map: 8 times, inside the bitmap"},
        {{600, 450}, {0, 0, 600, 450}, {22, 5, 75, 56}, "the clip at the bitmap's right edge"},
        {{600, 450}, {0, 0, 600, 450}, {22, 5, 75, 56}, "the same again: what is kept is the same"},
        {{600, 450},
         {0, 0, 600, 450},
         {0, 0, 97, 61},
         "the whole bitmap, by a factor that is no whole number"},
        {{533, 401}, {0, 0, 533, 401}, {3, 7, 71, 53}, "odd sizes"},
        {{600, 450}, {0, 0, 600, 450}, {96, 60, 1, 1}, "one pixel, the last one"},
        {{600, 450}, {123.75, 0, 476.25, 450}, {0, 3, 61, 56}, "the clip starts left of the bitmap"},
        {{600, 450}, {0, 0, 412.5, 337.5}, {42, 16, 55, 45}, "and ends right of and below it"},
        {{600, 450}, {0.4, 0.6, 599.2, 448.7}, {1, 2, 75, 56}, "a fractional target"},
        {{97, 61}, {0, 0, 97, 61}, {0, 0, 97, 61}, "shown at its size"},
        {{200, 61}, {0, 0, 200, 61}, {0, 0, 97, 61}, "stretched along one side only"},
    };
    NearestStretch stretch;
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.reason);
        QImage expected(c.out, QImage::Format_RGB32);
        expected.fill(Qt::magenta); // where the painter draws nothing
        QImage shown = expected.copy();
        {
            QPainter painter(&expected);
            painter.drawImage(c.target, from, QRectF(c.source));
        }
        // In four parts, as a repaint of a region draws it.
        stretch.plan(c.out, c.target, from, c.source);
        const QPoint middle(c.out.width() / 3, c.out.height() / 2);
        for (const QRect& part : {QRect(QPoint(0, 0), middle),
                                  QRect(QPoint(middle.x() + 1, 0), QPoint(c.out.width(), middle.y())),
                                  QRect(QPoint(0, middle.y() + 1), QPoint(middle.x(), c.out.height())),
                                  QRect(middle + QPoint(1, 1), QPoint(c.out.width(), c.out.height()))})
            stretch.drawPart(shown, QPoint(0, 0), part, from);
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}
