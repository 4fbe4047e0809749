#pragma once
// The route log keeps local wall-clock time: whole seconds since 1 January
// 1995 00:00:00 on the PC's clock. GPX wants UTC. The offset is either given
// (the zone the log was recorded in, east of Greenwich positive) or that of
// the machine's own zone at each record's date (TZ applies), so summer and
// winter time each get their own.

#include <QtGlobal>
#include <optional>

namespace routetool {

class UtcClock {
public:
    // A fixed offset from UTC in seconds (local = UTC + offset).
    static UtcClock fixedOffset(int seconds) { return UtcClock(seconds); }
    // The machine's zone.
    static UtcClock machineZone() { return UtcClock(std::nullopt); }

    // Seconds since 1970-01-01 00:00:00 UTC of a record's time field.
    qint64 utcOf(double recordSeconds);

private:
    explicit UtcClock(std::optional<int> fixed) : fixed_(fixed) {}

    std::optional<int> fixed_;
    // The machine zone's offset is asked once an hour of wall time: a log
    // holds runs of fixes a second apart.
    qint64 cachedHour_ = -1;
    int cachedOffset_ = 0;
};

// "+01:00", "-5", "+0530", "5.5" (hours east of UTC) as seconds; nothing
// when it is none of these or beyond 14 hours.
std::optional<int> parseUtcOffset(const QString& text);

} // namespace routetool
