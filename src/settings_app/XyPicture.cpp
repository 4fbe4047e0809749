/*
 * Plots points given in twips into an off-screen image and shows that image in the widget. plot()
 * rebuilds the image and asks for a repaint; paintEvent() only copies it, so a repaint needs no
 * points.
 */
#include "settings_app/XyPicture.h"

#include <QPainter>
#include <cmath>

namespace kelvaro {

namespace {
constexpr double TwipsPerPixel = 15;
}

XyPicture::XyPicture(QWidget* parent) : QWidget(parent)
{
    image_ = QImage(int(PictureWidthTwips / TwipsPerPixel), int(PictureHeightTwips / TwipsPerPixel),
                    QImage::Format_RGB32);
    image_.fill(PictureBackground);
}

void XyPicture::plot(const std::vector<PlotPoint>& points)
{
    image_.fill(PictureBackground);
    for (const auto& p : points) {
        // Rounding down keeps a point at -1 twip out of pixel 0: it becomes pixel -1, which
        // valid() refuses.
        const int x = int(std::floor(p.twips.x() / TwipsPerPixel));
        const int y = int(std::floor(p.twips.y() / TwipsPerPixel));
        if (image_.valid(x, y))
            image_.setPixelColor(x, y, p.colour);
    }
    update();
}

void XyPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), PictureBackground);
    painter.drawImage(0, 0, image_);
}

} // namespace kelvaro
