#include "navigator/shell/ShapeWidget.h"

#include <QPainter>

namespace shell {

ShapeWidget::ShapeWidget(const QColor& fill, QWidget* parent) : QWidget(parent), fill_(fill)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, fill_);
    setPalette(colours);
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    const int diameter = std::min(width(), height());
    const QRect circle((width() - diameter) / 2, (height() - diameter) / 2, diameter - 1, diameter - 1);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(fill_);
    painter.drawEllipse(circle);
}

} // namespace shell
