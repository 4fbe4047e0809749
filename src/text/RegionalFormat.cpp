/*
 * Builds the date and time texts from their separate numbers, so the locale of the machine has no
 * influence on them.
 */
#include "text/RegionalFormat.h"

namespace text {

QString shortDate(const QDate& date)
{
    // Only the last two digits of the year are kept, padded with a zero: 2005 gives "05".
    return QStringLiteral("%1-%2-%3")
        .arg(date.day())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year() % 100, 2, 10, QLatin1Char('0'));
}

QString timeText(const QTime& time)
{
    return QStringLiteral("%1:%2:%3")
        .arg(time.hour())
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString dateTimeText(const QDateTime& moment)
{
    return shortDate(moment.date()) + u' ' + timeText(moment.time());
}

} // namespace text
