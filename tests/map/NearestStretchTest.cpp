#include "navigator/map/NearestStretch.h"

#include <QPainter>

#include <cstdlib>
#include <gtest/gtest.h>

using namespace map;

namespace {

struct StretchCase {
    QSize out;
    QPoint start; // zoomed pixel the picture starts at
    QSize clip;   // the scale: clip stretched to out
    const char* reason;
};

} // namespace

TEST(NearestStretch, EveryPixelShowsTheBitmapPixelQtsPainterShowsThereOfTheWholeZoomedMap)
{
    // Qt's painter drawing the whole bitmap at the scale, moved so that the
    // picture's start lies at its top left: the pixels every part of the
    // zoomed map shows. Qt steps through the bitmap in fixed point, which
    // rounds a pixel centre that lies a hair from a bitmap pixel's edge
    // either way; the plan rounds it exactly. So each pixel shows Qt's
    // bitmap pixel or, at such an edge, its neighbour, and only there.
    // Each bitmap pixel holds its column and row.
    QImage from(97, 61, QImage::Format_RGB32);
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x)
            from.setPixel(x, y, qRgb(x, y, 255));
    const StretchCase cases[] = {
        {{600, 450}, {80, 40}, {75, 50}, "zoom 3 of a map: 8 times and 9 times, inside the bitmap"},
        {{600, 450}, {176, 40}, {75, 50}, "the picture at the bitmap's right edge"},
        {{600, 450}, {176, 40}, {75, 50}, "the same again: what is kept is the same"},
        {{600, 450}, {0, 0}, {97, 61}, "the whole bitmap, by a factor that is no whole number"},
        {{533, 401}, {22, 53}, {71, 53}, "odd sizes, started inside"},
        {{600, 450}, {57598, 26910}, {1, 1}, "one pixel, the last one"},
        {{600, 450}, {-123, 3}, {61, 57}, "the picture starts left of the bitmap"},
        {{600, 450}, {350, 130}, {55, 45}, "and ends right of and below it"},
        {{97, 61}, {0, 0}, {97, 61}, "shown at its size"},
        {{200, 61}, {0, 0}, {97, 61}, "stretched along one side only"},
    };
    NearestStretch stretch;
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.reason);
        QImage expected(c.out, QImage::Format_RGB32);
        expected.fill(Qt::black);
        QImage shown(c.out, QImage::Format_RGB32);
        shown.fill(Qt::magenta); // every pixel must be drawn
        {
            const double sx = double(c.out.width()) / c.clip.width();
            const double sy = double(c.out.height()) / c.clip.height();
            QPainter painter(&expected);
            painter.drawImage(QRectF(-c.start.x(), -c.start.y(), from.width() * sx, from.height() * sy),
                              from);
        }
        // In four parts, as a repaint of a region draws it.
        stretch.plan(c.out, c.start, c.clip, c.out, from.size());
        const QPoint middle(c.out.width() / 3, c.out.height() / 2);
        for (const QRect& part : {QRect(QPoint(0, 0), middle),
                                  QRect(QPoint(middle.x() + 1, 0), QPoint(c.out.width(), middle.y())),
                                  QRect(QPoint(0, middle.y() + 1), QPoint(middle.x(), c.out.height())),
                                  QRect(middle + QPoint(1, 1), QPoint(c.out.width(), c.out.height()))})
            stretch.drawPart(shown, QPoint(0, 0), part, from);
        int neighbours = 0;
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb ours = shown.pixel(x, y);
                const QRgb qts = expected.pixel(x, y);
                if (ours == qts)
                    continue;
                const bool bothOnTheBitmap = qBlue(ours) == 255 && qBlue(qts) == 255;
                if (bothOnTheBitmap && std::abs(qRed(ours) - qRed(qts)) <= 1 &&
                    std::abs(qGreen(ours) - qGreen(qts)) <= 1)
                    ++neighbours;
                else
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
        // A hair's rounding: a few columns or rows of the picture at most.
        EXPECT_LE(neighbours, 3 * (c.out.width() + c.out.height()));
    }
}
