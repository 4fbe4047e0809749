// A read-out box drawn with its panel from the cache, and a map scroll bar
// with its groove from the cache, look as drawn by the application's style
// itself, whatever their size, colours, state, frame or value, also after
// any of them changes.
#include "navigator/shell/window/CachedStyle.h"

#include "TestApplication.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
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

// A box and a scroll bar on a background of its own colour, as the window
// holds them.
struct OnBackground {
    OnBackground()
    {
        back.resize(260, 80);
        back.setAutoFillBackground(true);
        QPalette colours = back.palette();
        colours.setColor(QPalette::Window, QColor(64, 64, 160));
        back.setPalette(colours);
        box = new QLineEdit(QStringLiteral("N 52 01.2345"), &back);
        box->setGeometry(10, 10, 200, 40);
        bar = new QScrollBar(Qt::Horizontal, &back);
        bar->setGeometry(10, 55, 240, 17);
        bar->setRange(0, 1000);
        bar->setPageStep(150);
    }
    QImage picture() { return back.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The widgets drawn by the plain style and by the cached one, now.
    std::pair<QImage, QImage> bothWays()
    {
        box->setStyle(nullptr);
        bar->setStyle(nullptr);
        const QImage plain = picture();
        box->setStyle(&cached);
        bar->setStyle(&cached);
        return {plain, picture()};
    }
    QApplication& app = testApplication(); // before the widgets
    QWidget back;
    QLineEdit* box;
    QScrollBar* bar;
    shell::CachedStyle cached;
};

void colour(QWidget* w, QColor text, QColor base)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, base);
    w->setPalette(p);
}

void compareBothWays(OnBackground& b)
{
    const auto [plain, cached] = b.bothWays();
    // The soft edge blended on transparency first may round one step
    // differently; anything more would show.
    EXPECT_LE(largestDifference(plain, cached), 1);
    // Drawn again from the cache, the same.
    EXPECT_EQ(b.picture(), cached);
}

} // namespace

TEST(CachedStyle, ABoxLooksAsTheStyleDrawsItInEveryShapeAndState)
{
    OnBackground b;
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
        compareBothWays(b);
    }
}

TEST(CachedStyle, AScrollBarLooksAsTheStyleDrawsItAtEveryValue)
{
    OnBackground b;
    // The handle moves over the kept groove; each case changes the bar from
    // the one before.
    const struct {
        const char* what;
        std::function<void(QScrollBar*)> change;
    } cases[] = {
        {"at the start", [](QScrollBar*) {}},
        {"a little on", [](QScrollBar* bar) { bar->setValue(7); }},
        {"in the middle", [](QScrollBar* bar) { bar->setValue(500); }},
        {"at the end", [](QScrollBar* bar) { bar->setValue(1000); }},
        {"a longer handle", [](QScrollBar* bar) { bar->setPageStep(900); }},
        {"nothing to scroll", [](QScrollBar* bar) { bar->setRange(0, 0); }},
        {"a range again, disabled",
         [](QScrollBar* bar) {
             bar->setRange(0, 1000);
             bar->setValue(300);
             bar->setEnabled(false);
         }},
        {"upright, enabled",
         [](QScrollBar* bar) {
             bar->setEnabled(true);
             bar->setOrientation(Qt::Vertical);
             bar->setGeometry(220, 2, 17, 76);
         }},
        {"upright, at the end", [](QScrollBar* bar) { bar->setValue(1000); }},
        {"other colours",
         [](QScrollBar* bar) {
             QPalette p = bar->palette();
             p.setColor(QPalette::Button, QColor(200, 40, 40));
             p.setColor(QPalette::Window, QColor(40, 200, 40));
             bar->setPalette(p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(b.bar);
        compareBothWays(b);
    }
}
