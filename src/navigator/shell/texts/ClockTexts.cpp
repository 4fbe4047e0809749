/*
 * Turns times and dates into read-outs: the regional text is made first, twoDigitFirst then pads
 * its first number, and blanks are added last.
 */
#include "navigator/shell/texts/ClockTexts.h"

#include "text/RegionalFormat.h"
#include "text/TextRules.h"

namespace shell {

namespace {

// "0" in front when the second character is the separator: the first
// number had one digit.
QString twoDigitFirst(const QString& text, const QString& separator)
{
    // mid counts from 1 here: "9:05:07" becomes "09:05:07", while "12:05:07" stays.
    return text::mid(text, 2, 1) == separator ? QStringLiteral("0") + text : text;
}

} // namespace

QString timeReadout(const QTime& time)
{
    return twoDigitFirst(text::timeText(time), QStringLiteral(":"));
}

QString dateReadout(const QDate& date)
{
    return QStringLiteral(" ") + twoDigitFirst(text::shortDate(date), QStringLiteral("-"));
}

QString dateTimeReadout(const QDateTime& moment)
{
    return QStringLiteral("  ") + twoDigitFirst(text::dateTimeText(moment), QStringLiteral("-"));
}

QString startMomentReadout(const QDateTime& moment)
{
    // Date and time are formatted apart because twoDigitFirst reaches just the first number of a
    // text, and here both day and hour need two digits.
    return twoDigitFirst(text::shortDate(moment.date()), QStringLiteral("-")) + u' ' +
           timeReadout(moment.time()) + QStringLiteral("  ");
}

QString recordDateReadout(const QDate& date)
{
    return twoDigitFirst(text::shortDate(date), QStringLiteral("-")) + u' ';
}

} // namespace shell
