#include "navigator/shell/dashboard/Dashboard.h"

#include "navigator/night/NightColours.h"
#include "navigator/shell/dashboard/DashboardPicture.h"
#include "navigator/shell/dashboard/Twips.h"

#include <QPainter>

#include <algorithm>

namespace shell {

Dashboard::Dashboard(QWidget* parent) : QWidget(parent), picture_(dashboardPicture())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Dashboard::drawNeedles(QPoint speedEnd, QPoint compassEnd)
{
    showLines(speedNeedleLines(speedEnd), compassEnd);
}

void Dashboard::drawInitialNeedles(QPoint speedEnd, QPoint compassEnd)
{
    showLines(speedNeedleShadow(speedEnd), compassEnd);
}

void Dashboard::showLines(std::vector<NeedleLine> lines, QPoint compassEnd)
{
    const auto compass = compassNeedleLines(compassEnd);
    lines.insert(lines.end(), compass.begin(), compass.end());
    // Only where the old needles lay and the new ones lie does the
    // dashboard change: the picture under them is repainted there alone.
    if (lines == lines_)
        return;
    const QRegion before = linesArea();
    lines_ = std::move(lines);
    if (width() < picture_.width())
        update(); // the lines' pixels are scaled: the whole small picture
    else
        update(before | linesArea());
}

QRegion Dashboard::linesArea() const
{
    QRegion area;
    for (const auto& line : lines_) {
        // A one-pixel pen without antialiasing stays within its end points;
        // a pixel more on each side keeps clear of how the ends round.
        const QPoint from = twipsToPixels(line.from);
        const QPoint to = twipsToPixels(line.to);
        const QRect reach(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                          QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
        area |= reach.adjusted(-1, -1, 1, 1);
    }
    return area;
}

void Dashboard::setNight(bool night)
{
    picture_ = night ? night::dimmedPicture(dashboardPicture()) : dashboardPicture();
    update();
}

void Dashboard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // A panel shrunk to a low screen shrinks the dials with it.
    if (width() < picture_.width()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(double(width()) / picture_.width(), double(width()) / picture_.width());
    }
    painter.drawImage(0, 0, picture_);
    for (const auto& line : lines_) {
        painter.setPen(QPen(line.colour, 0));
        painter.drawLine(twipsToPixels(line.from), twipsToPixels(line.to));
    }
}

} // namespace shell
