// The title drawn on a demo map stays clear of the corner labels that the
// navigator lays over the map picture, on every screen size, when the whole
// map is shown.

#include "TestApplication.h"
#include "navigator/shell/window/WindowLayout.h"
#include "tools/trakon-install/MapRenderer.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The pixels where two renderings differ.
QRect differing(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(MapTitle, StaysClearOfTheCornerLabels)
{
    testApplication();
    const install::Geography nothing;
    for (const QSize sheetSize : {QSize(1024, 768), QSize(640, 480), QSize(1600, 1200)}) {
        install::MapSheet sheet{QString(), {5.30, 6.00, 52.08, 52.40}, sheetSize.width(), sheetSize.height()};
        const QImage plain = install::renderMap(nothing, {}, sheet);
        sheet.title = QStringLiteral("Amsterdam Utrecht");
        const QRect title = differing(plain, install::renderMap(nothing, {}, sheet));
        ASSERT_FALSE(title.isEmpty());
        for (const QSize screen : {QSize(800, 480), QSize(1024, 600), QSize(1920, 1080), QSize(3840, 2160)}) {
            const shell::ScreenLayout layout = shell::screenLayout(screen);
            const QSize picture = layout.mapPicture.size();
            // The title where the whole bitmap, stretched to the picture, shows it.
            const QRect shown(QPoint(title.left() * picture.width() / sheetSize.width(),
                                     title.top() * picture.height() / sheetSize.height()),
                              QPoint(title.right() * picture.width() / sheetSize.width(),
                                     title.bottom() * picture.height() / sheetSize.height()));
            for (const QRect& corner : {layout.cornerLB, layout.cornerRB, layout.cornerLO, layout.cornerRO})
                EXPECT_FALSE(shown.intersects(corner))
                    << sheetSize.width() << " wide on " << screen.width() << " x " << screen.height();
        }
    }
}
