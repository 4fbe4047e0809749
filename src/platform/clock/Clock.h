#pragma once
// The program's clock: local time. TRAKON_CLOCK=YYYY-MM-DDTHH:MM:SS starts it
// at that time and lets it run on from there.

#include <QDateTime>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace platform
