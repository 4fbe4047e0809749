#pragma once
// The clock panel's texts and the spoken time and date. The time text comes
// as the regional format gives it ("9:05:07", hours with one or two digits),
// the date text as "3-02-26" (day with one or two digits, two-digit month
// and year).

#include <QString>
#include <QStringList>

namespace kelvaro {

// " 09:05:07": a blank and the time with a two-digit hour (Klokje).
QString clockTimeText(const QString& timeText);
// " 3-02-26": a blank and the date as given (Dagje).
QString clockDateText(const QString& dateText);

// "Hetis2.WAV", hour, "Uur1.WAV", minutes and, with the closing word,
// "Minuten.WAV".
QStringList sayTimePrompts(const QString& timeText, bool closingWord);

// "Hetis1.WAV", day, month name, century, year. Years 80 to 99 are of the
// 1900s, the others of the 2000s. The month names are Dutch in both
// languages; a date whose month cannot be read leaves the month out.
QStringList sayDatePrompts(const QString& dateText);

// The GMT hour as it is shown: outside 0..23 it is 0.
int shownGmtHour(int hour);
// One press of GMT+: 0, 1, ..., 23, 0.
int nextGmtHour(int hour);
// "+7": what GMText shows.
QString gmtText(int hour);

} // namespace kelvaro
