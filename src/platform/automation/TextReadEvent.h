#pragma once
// Sent to a widget just before its text is read from outside the program
// (the test port): a widget that lays its text in lazily brings it up to
// date on it.

#include <QEvent>

namespace platform {

inline QEvent::Type textReadEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace platform
