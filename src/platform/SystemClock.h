#pragma once
// The real clock: local time of the machine, or, under TRAKON_CLOCK, local
// time started at a given moment and running on at the machine's pace.

#include "platform/Clock.h"

#include <QElapsedTimer>
#include <memory>
#include <optional>

namespace platform {

class SystemClock : public Clock {
public:
    // The machine's local time.
    SystemClock() = default;
    // Starts at start (local time) and runs on from there.
    explicit SystemClock(const QDateTime& start);

    QDateTime now() const override;

private:
    std::optional<QDateTime> start_;
    QElapsedTimer sinceStart_;
};

// A TRAKON_CLOCK value, YYYY-MM-DDTHH:MM:SS, as local time; nothing when it is
// not exactly that form or names no moment of the calendar.
std::optional<QDateTime> parseClockSetting(const QString& text);
// The same form, for handing the time on to another program.
QString formatClockSetting(const QDateTime& time);

// The program's clock from the environment: TRAKON_CLOCK when it is set (not
// empty) and readable; an unreadable value is ignored with a warning on stderr.
std::unique_ptr<Clock> createClock();

} // namespace platform
