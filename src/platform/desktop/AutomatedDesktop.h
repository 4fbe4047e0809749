#pragma once
// The desktop under automation: the real screen, but the pointer and the
// buttons held are those the test sets through the automation port
// (`pointer`, `mouse`), read live from its state.

#include "platform/automation/AutomationPort.h"
#include "platform/desktop/QtDesktop.h"

namespace platform {

class AutomatedDesktop : public QtDesktop {
public:
    // state must outlive the desktop.
    explicit AutomatedDesktop(const AutomationState& state) : state_(state) {}

    QPoint pointerPosition() const override { return state_.pointer; }
    Qt::MouseButtons pointerButtons() const override { return state_.buttons; }

private:
    const AutomationState& state_;
};

} // namespace platform
