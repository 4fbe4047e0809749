#pragma once
// The main window in night colours and back: the palettes of the window
// and of every widget that has colours of its own, the dashboard's dials
// and the map. By day every palette is the one it had before the night.

#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace shell {

class Form2;

class NightWindow {
public:
    explicit NightWindow(Form2& window) : w_(window) {}
    void apply(bool night);
    bool night() const { return night_; }

private:
    struct DayPalette {
        QPointer<QWidget> widget;
        QPalette palette;
        bool own; // set on the widget, not taken from its parent
    };
    Form2& w_;
    std::vector<DayPalette> day_;
    bool night_ = false;
};

} // namespace shell
