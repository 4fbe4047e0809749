// A read-out box drawn with its panel from the cache looks as drawn by the
// application's style itself, whatever its size, colours, state or frame,
// also after any of them changes.
#include "navigator/shell/CachedPanelStyle.h"

#include "TestApplication.h"

#include <QLineEdit>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The largest difference of one colour channel between two pictures of one
// size; 256 when the sizes differ.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// A box on a background of its own colour, as the window holds the boxes.
struct BoxOnBackground {
    BoxOnBackground()
    {
        back.resize(260, 80);
        back.setAutoFillBackground(true);
        QPalette colours = back.palette();
        colours.setColor(QPalette::Window, QColor(64, 64, 160));
        back.setPalette(colours);
        box = new QLineEdit(QStringLiteral("N 52 01.2345"), &back);
        box->setGeometry(10, 10, 200, 40);
    }
    QImage picture() { return back.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The box drawn by the plain style and by the cached one, now.
    std::pair<QImage, QImage> bothWays()
    {
        box->setStyle(nullptr);
        const QImage plain = picture();
        box->setStyle(&cached);
        return {plain, picture()};
    }
    QApplication& app = testApplication(); // before the widgets
    QWidget back;
    QLineEdit* box;
    shell::CachedPanelStyle cached;
};

void colour(QWidget* w, QColor text, QColor base)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, base);
    w->setPalette(p);
}

} // namespace

TEST(CachedPanelStyle, ABoxLooksAsTheStyleDrawsItInEveryShapeAndState)
{
    BoxOnBackground b;
    // Each case changes the box from the one before, so the cache must tell
    // them apart.
    const struct {
        const char* what;
        std::function<void(QLineEdit*)> change;
    } cases[] = {
        {"as made", [](QLineEdit*) {}},
        {"the value colours", [](QLineEdit* box) { colour(box, Qt::yellow, Qt::black); }},
        {"another size", [](QLineEdit* box) { box->setGeometry(5, 20, 120, 27); }},
        {"a text of its own", [](QLineEdit* box) { box->setText(QStringLiteral("123.4")); }},
        {"disabled", [](QLineEdit* box) { box->setEnabled(false); }},
        {"enabled again, read-only",
         [](QLineEdit* box) {
             box->setEnabled(true);
             box->setReadOnly(true);
         }},
        {"without a frame", [](QLineEdit* box) { box->setFrame(false); }},
        {"the frame back, other colours",
         [](QLineEdit* box) {
             box->setFrame(true);
             colour(box, Qt::black, QColor(255, 255, 192));
         }},
        {"right to left", [](QLineEdit* box) { box->setLayoutDirection(Qt::RightToLeft); }},
        {"the first shape again",
         [](QLineEdit* box) {
             box->setLayoutDirection(Qt::LeftToRight);
             box->setGeometry(10, 10, 200, 40);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(b.box);
        const auto [plain, cached] = b.bothWays();
        // The soft edge blended on transparency first may round one step
        // differently; anything more would show.
        EXPECT_LE(largestDifference(plain, cached), 1);
        // Drawn again from the cache, the same.
        EXPECT_EQ(b.picture(), cached);
    }
}
