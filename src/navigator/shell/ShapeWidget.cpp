#include "navigator/shell/ShapeWidget.h"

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

void ShapeWidget::paintEvent(QPaintEvent* event)
{
    if (drawn_.size() != size()) {
        drawn_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        drawn_.fill(Qt::transparent);
        const int diameter = std::min(width(), height());
        const QRect circle((width() - diameter) / 2, (height() - diameter) / 2, diameter - 1, diameter - 1);
        QPainter painter(&drawn_);
        painter.setPen(Qt::black);
        painter.setBrush(fill_);
        painter.drawEllipse(circle);
    }
    // Part by part, each within a clip of its one rectangle: the idle
    // radar's changes lie scattered over the circle, and within a clip of
    // many rectangles the painter would blend span by span on Qt's worker
    // threads.
    QPainter painter(this);
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.drawImage(part.topLeft(), drawn_, part);
    }
}

} // namespace shell
