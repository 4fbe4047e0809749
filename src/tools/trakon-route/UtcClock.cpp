/*
 * Converts a record's local seconds to UTC by subtracting an offset, either fixed or looked up in
 * the machine's zone. The lookup is kept for the current hour of wall time, so utcOf changes the
 * clock's state.
 */
#include "UtcClock.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace routetool {

namespace {

// 1995-01-01 00:00:00 in seconds since 1970-01-01.
constexpr qint64 Epoch1995 = 788918400;
constexpr qint64 SecondsPerHour = 3600;
constexpr int LargestOffsetHours = 14;

} // namespace

qint64 UtcClock::utcOf(double recordSeconds)
{
    const qint64 wall = Epoch1995 + qint64(recordSeconds);
    if (fixed_)
        return wall - *fixed_;
    // Rounds down for times before 1970 too, so each hour spans 3600 seconds.
    const qint64 hour = wall >= 0 ? wall / SecondsPerHour : (wall - SecondsPerHour + 1) / SecondsPerHour;
    if (hour != cachedHour_) {
        // The wall time read as UTC gives its date and time; the same date
        // and time in the local zone gives the offset there.
        const QDateTime asUtc = QDateTime::fromSecsSinceEpoch(hour * SecondsPerHour, Qt::UTC);
        cachedOffset_ = QDateTime(asUtc.date(), asUtc.time(), Qt::LocalTime).offsetFromUtc();
        cachedHour_ = hour;
    }
    return wall - cachedOffset_;
}

std::optional<int> parseUtcOffset(const QString& text)
{
    // Takes the minutes with or without a colon: "+0530" and "5:30" are both 19800 seconds.
    static const QRegularExpression clock(QStringLiteral("^([+-]?)(\\d{1,2})(?::?(\\d{2}))?$"));
    const auto m = clock.match(text.trimmed());
    int seconds = 0;
    if (m.hasMatch()) {
        const int minutes = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        if (minutes >= 60)
            return std::nullopt;
        seconds = m.captured(2).toInt() * 3600 + minutes * 60;
        if (m.captured(1) == QLatin1String("-"))
            seconds = -seconds;
    } else {
        bool ok = false;
        // Decimal hours such as "5.5" do not match the pattern and come here, giving 19800 as
        // well.
        const double hours = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(hours))
            return std::nullopt;
        seconds = int(std::lround(hours * 3600));
    }
    // Exactly 14 hours passes, "14:30" does not.
    if (std::abs(seconds) > LargestOffsetHours * 3600)
        return std::nullopt;
    return seconds;
}

} // namespace routetool
