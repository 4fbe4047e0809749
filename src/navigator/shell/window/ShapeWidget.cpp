/*
 * Painting copies from a circle drawn once per size: each paint event first brings the cached
 * image and its table of opaque columns up to date, then picks for every dirty rectangle between a
 * plain copy and a blend. The table is valid only together with the image it was scanned from.
 */
#include "navigator/shell/window/ShapeWidget.h"

#include <QPaintEvent>
#include <QPainter>

namespace shell {

ShapeWidget::ShapeWidget(const QColor& fill, QWidget* parent) : QWidget(parent), fill_(fill)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, fill_);
    setPalette(colours);
}

void ShapeWidget::fitDrawn()
{
    // The size is a sufficient key because fill_ is not changed after construction.
    if (drawn_.size() == size())
        return;
    drawn_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    drawn_.fill(Qt::transparent);
    const int diameter = std::min(width(), height());
    // The one-pixel pen adds a pixel to the rectangle's extent, hence diameter - 1: in a 20 by 16
    // control the rectangle is 15 wide from x = 2 and the outline ends at x = 17.
    const QRect circle((width() - diameter) / 2, (height() - diameter) / 2, diameter - 1, diameter - 1);
    QPainter painter(&drawn_);
    painter.setPen(Qt::black);
    painter.setBrush(fill_);
    painter.drawEllipse(circle);
    painter.end();
    // Shares the pixels of drawn_ without a copy, so it must be rebuilt whenever drawn_ is.
    drawnOpaque_ = QImage(drawn_.constBits(), drawn_.width(), drawn_.height(), drawn_.bytesPerLine(),
                          QImage::Format_RGB32);
    // {0, -1} marks a row without an opaque pixel; no part can lie within it.
    coveredColumns_.assign(size_t(height()), {0, -1});
    for (int y = 0; y < height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(drawn_.constScanLine(y));
        int left = 0;
        while (left < width() && qAlpha(row[left]) != 255)
            ++left;
        int right = left;
        while (right < width() && qAlpha(row[right]) == 255)
            ++right;
        if (left < width())
            coveredColumns_[size_t(y)] = {left, right - 1};
    }
}

void ShapeWidget::paintEvent(QPaintEvent* event)
{
    fitDrawn();
    // Part by part, each within a clip of its one rectangle: the idle
    // radar's changes lie scattered over the circle, and within a clip of
    // many rectangles the painter would blend span by span on Qt's worker
    // threads.
    QPainter painter(this);
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(part.topLeft(), coversWhole(part) ? drawnOpaque_ : drawn_, part);
    }
}

bool ShapeWidget::coversWhole(const QRect& part) const
{
    // Also keeps the row index below within coveredColumns_.
    if ((part & rect()) != part || part.isEmpty())
        return false;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto [left, right] = coveredColumns_[size_t(y)];
        if (part.left() < left || part.right() > right)
            return false;
    }
    return true;
}

} // namespace shell
