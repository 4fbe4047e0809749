#pragma once
// The regional profile the system expects (Dutch): short date d-MM-yy,
// time H:mm:ss, decimal comma.

#include <QDateTime>
#include <QString>

namespace text {

inline constexpr QChar DecimalSeparator = u',';

// "3-02-26" for 3 February 2026: day without leading zero, two-digit month
// and year.
QString shortDate(const QDate& date);
// "9:05:07": hour without leading zero.
QString timeText(const QTime& time);
// Date and time as one text, the short date, a blank and the time.
QString dateTimeText(const QDateTime& moment);

} // namespace text
