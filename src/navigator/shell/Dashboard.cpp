/*
 * Keeps the current needle lines and paints them over a fixed picture. The draw methods replace
 * the whole list and request a repaint.
 */
#include "navigator/shell/Dashboard.h"

#include "navigator/shell/DashboardPicture.h"
#include "navigator/shell/Twips.h"

#include <QPainter>

namespace shell {

Dashboard::Dashboard(QWidget* parent) : QWidget(parent), picture_(dashboardPicture())
{
    // Qt then skips erasing the background, so paintEvent() has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Dashboard::drawNeedles(QPoint speedEnd, QPoint compassEnd)
{
    lines_ = speedNeedleLines(speedEnd);
    const auto compass = compassNeedleLines(compassEnd);
    lines_.insert(lines_.end(), compass.begin(), compass.end());
    update();
}

void Dashboard::drawInitialNeedles(QPoint speedEnd, QPoint compassEnd)
{
    lines_ = speedNeedleShadow(speedEnd);
    // Compass lines go last and so lie over the speed needle.
    const auto compass = compassNeedleLines(compassEnd);
    lines_.insert(lines_.end(), compass.begin(), compass.end());
    update();
}

void Dashboard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(0, 0, picture_);
    for (const auto& line : lines_) {
        // Width 0 gives a one-pixel line.
        painter.setPen(QPen(line.colour, 0));
        painter.drawLine(twipsToPixels(line.from), twipsToPixels(line.to));
    }
}

} // namespace shell
