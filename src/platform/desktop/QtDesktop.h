#pragma once
// The real desktop: the primary screen's size and the mouse pointer as Qt
// sees it. Needs a QGuiApplication.

#include "platform/automation/AutomationPort.h"
#include "platform/desktop/Desktop.h"

#include <memory>

namespace platform {

class QtDesktop : public Desktop {
public:
    QSize screenSize() const override;
    QPoint pointerPosition() const override;
    Qt::MouseButtons pointerButtons() const override;
};

// The desktop of a program: under automation (TRAKON_AUTOMATION set) the
// pointer is the one the test moves in automation, else the real one.
// automation must outlive the desktop.
std::unique_ptr<Desktop> createDesktop(const AutomationState& automation);

} // namespace platform
