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
// Text7 after a start moment is chosen: two-digit day and hour, two blanks
// after it ("03-02-26 09:05:07  ").
QString startMomentReadout(const QDateTime& moment);
// Datum of a played record: two-digit day, a blank after ("03-02-26 ").
QString recordDateReadout(const QDate& date);

} // namespace shell
