#include "navigator/shell/window/NightWindow.h"

#include "navigator/map/MapPicture.h"
#include "navigator/night/NightColours.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/window/Form2.h"

namespace shell {

void NightWindow::apply(bool night)
{
    if (night == night_)
        return;
    night_ = night;
    if (night) {
        day_.clear();
        QList<QWidget*> coloured{&w_};
        for (QWidget* child : w_.findChildren<QWidget*>())
            if (child->testAttribute(Qt::WA_SetPalette))
                coloured << child;
        // All are read before any is changed: a child's palette may come
        // partly from its parent.
        for (QWidget* widget : coloured)
            day_.push_back({widget, widget->palette(), widget->testAttribute(Qt::WA_SetPalette)});
        for (const DayPalette& d : day_)
            d.widget->setPalette(night::nightPalette(d.palette));
    } else {
        for (const DayPalette& d : day_)
            if (d.widget)
                d.widget->setPalette(d.own ? d.palette : QPalette());
        day_.clear();
    }
    w_.Picture2->setNight(night);
    w_.Picture1->setNight(night);
    // The read-outs as they stand now (old or live), not as they stood at
    // sunset.
    w_.setNightColours(night);
}

} // namespace shell
