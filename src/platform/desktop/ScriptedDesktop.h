#pragma once
// A desktop for tests: screen size, pointer and buttons as the test sets them.

#include "platform/desktop/Desktop.h"

namespace platform {

class ScriptedDesktop : public Desktop {
public:
    explicit ScriptedDesktop(QSize screen = QSize(640, 480)) : screen_(screen) {}

    QSize screenSize() const override { return screen_; }
    QPoint pointerPosition() const override { return pointer_; }
    Qt::MouseButtons pointerButtons() const override { return buttons_; }

    void setScreenSize(QSize size) { screen_ = size; }
    void setPointer(QPoint position, Qt::MouseButtons buttons = Qt::NoButton)
    {
        pointer_ = position;
        buttons_ = buttons;
    }

private:
    QSize screen_;
    QPoint pointer_;
    Qt::MouseButtons buttons_ = Qt::NoButton;
};

} // namespace platform
