/*
 * Spares a scroll bar repaints that would change nothing visible: each paint records the look it
 * showed, and a value change is dropped while the current look still equals that record.
 */
#include "navigator/map/MapScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace map {

MapScrollBar::MapScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

MapScrollBar::Look MapScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            value() == minimum(), value() == maximum()};
}

void MapScrollBar::sliderChange(SliderChange change)
{
    // A new value that leaves the bar looking as painted needs no repaint.
    if (change == SliderValueChange && look() == painted_)
        return;
    // Range, step and orientation changes are passed on without the comparison.
    QScrollBar::sliderChange(change);
}

void MapScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    painted_ = look();
}

} // namespace map
