#pragma once
// The clock read-outs of the main window, built on the regional short date
// and time: a one-digit hour or day gets a "0" in front.

#include <QDateTime>
#include <QString>

namespace shell {

// Tijds: "09:05:07" for 9:05:07.
QString timeReadout(const QTime& time);
// Datum: one blank, then the short date with a two-digit day (" 03-02-26").
QString dateReadout(const QDate& date);
// Text7 of the route group: two blanks, then date and time with a
// two-digit day ("  03-02-26 9:05:07").
QString dateTimeReadout(const QDateTime& moment);

} // namespace shell
