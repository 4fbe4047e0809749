#include "platform/clock/SystemClock.h"

#include <QRegularExpression>

#include <cstdio>

namespace platform {

namespace {

const QString SettingFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

} // namespace

SystemClock::SystemClock(const QDateTime& start) : startMs_(start.toMSecsSinceEpoch())
{
    sinceStart_.start();
}

QDateTime SystemClock::now() const
{
    const qint64 utcMs = startMs_ ? *startMs_ + sinceStart_.elapsed() : QDateTime::currentMSecsSinceEpoch();
    // Asking the time zone for local time reads the zone's rules again at
    // every call (a twentieth of a fix's work); an offset changes only on a
    // whole minute, so it is asked at the first reading of each minute.
    const qint64 minute = utcMs >= 0 ? utcMs / 60000 : (utcMs - 59999) / 60000;
    if (minute != offsetMinute_) {
        offsetSeconds_ = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc();
        offsetMinute_ = minute;
    }
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::OffsetFromUTC, offsetSeconds_);
}

std::optional<QDateTime> parseClockSetting(const QString& text)
{
    // The pattern first: the date parser alone would take one-digit fields.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(text, SettingFormat);
    // A local time that the clock skips (the hour put forward in spring) is
    // no moment either.
    if (!time.isValid() || time.toString(SettingFormat) != text)
        return std::nullopt;
    return time;
}

QString formatClockSetting(const QDateTime& time)
{
    return time.toString(SettingFormat);
}

std::unique_ptr<Clock> createClock()
{
    if (qEnvironmentVariableIsEmpty("TRAKON_CLOCK"))
        return std::make_unique<SystemClock>();
    const QString setting = qEnvironmentVariable("TRAKON_CLOCK");
    if (const auto start = parseClockSetting(setting))
        return std::make_unique<SystemClock>(*start);
    std::fprintf(stderr,
                 "TRAKON_CLOCK=\"%s\" is no local time of the form YYYY-MM-DDTHH:MM:SS; the system clock is "
                 "used.\n",
                 setting.toLocal8Bit().constData());
    return std::make_unique<SystemClock>();
}

} // namespace platform
