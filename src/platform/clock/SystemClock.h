#pragma once
// The real clock: local time of the machine, or, under TRAKON_CLOCK, local
// time started at a given moment and running on at the machine's pace.

#include "platform/clock/Clock.h"

#include <QElapsedTimer>
#include <limits>
#include <memory>
#include <optional>

namespace platform {

class SystemClock : public Clock {
public:
    // The machine's local time.
    SystemClock() = default;
    // Starts at start (local time) and runs on from there.
    explicit SystemClock(const QDateTime& start);

    // Local time, as an offset from UTC: date(), time() and the moment are
    // those of the local clock.
    QDateTime now() const override;

private:
    // Milliseconds since the epoch (UTC) of the set start.
    std::optional<qint64> startMs_;
    QElapsedTimer sinceStart_;
    // The local offset from UTC, asked of the time zone once a minute.
    mutable qint64 offsetMinute_ = std::numeric_limits<qint64>::min();
    mutable int offsetSeconds_ = 0;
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
