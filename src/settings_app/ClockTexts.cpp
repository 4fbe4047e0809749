/*
 * Turns the clock's time and date texts into what the clock boxes show and into the lists of sound
 * files that speak them, and steps the GMT hour. Character positions count from 1, so the spoken
 * texts get a two-digit first field before anything is cut out at fixed positions. Nothing is kept
 * between calls: Form1 passes the texts in and hands the prompt lists to its player.
 */
#include "settings_app/ClockTexts.h"

#include "text/TextRules.h"

namespace kelvaro {

namespace {

constexpr int HoursPerDay = 24;
// Two-digit years from this one on are of the 1900s.
constexpr int FirstYearOf1900s = 80;

struct MonthPrompt {
    const char* month; // characters 4-5 of the date
    const char* file;
};
constexpr MonthPrompt MonthPrompts[] = {
    {"01", "Januari.WAV"},  {"02", "Februari.WAV"}, {"03", "Maart.WAV"},
    {"04", "April.WAV "}, // the blank is part of the name asked for; the file view drops it
    {"05", "Mei.WAV"},      {"06", "Juni.WAV"},     {"07", "Juli.WAV"},
    {"08", "Augustus.WAV"}, {"09", "Septembr.WAV"}, {"10", "Oktober.WAV"},
    {"11", "November.WAV"}, {"12", "December.WAV"},
};

// A one-digit first field ("9:05:07", "3-02-26") gets its leading zero.
QString withTwoDigitLead(const QString& s, QChar separator)
{
    // In "9:05:07" the second character is the separator, which gives "09:05:07"; in "19:05:07" it
    // is "9" and the text stays.
    return text::mid(s, 2, 1) == QString(separator) ? u'0' + s : s;
}

QString twoDigitPrompt(const QString& s, int start)
{
    return text::mid(s, start, 2) + QStringLiteral(".WAV");
}

} // namespace

QString clockTimeText(const QString& timeText)
{
    return u' ' + withTwoDigitLead(timeText, u':');
}

QString clockDateText(const QString& dateText)
{
    return u' ' + dateText;
}

QStringList sayTimePrompts(const QString& timeText, bool closingWord)
{
    const QString t = withTwoDigitLead(timeText, u':');
    QStringList out{"Hetis2.WAV", twoDigitPrompt(t, 1), "Uur1.WAV", twoDigitPrompt(t, 4)};
    if (closingWord)
        out << QStringLiteral("Minuten.WAV");
    return out;
}

QStringList sayDatePrompts(const QString& dateText)
{
    QString d = withTwoDigitLead(dateText, u'-');
    const QString year = text::mid(d, 7, 2);
    const char* century = text::leadingInteger(year) >= FirstYearOf1900s ? "19" : "20";
    // The year is widened to four digits so that the century gets its own prompt: "3-02-26"
    // becomes "03-02-2026" and speaks 03, Februari, 20 and 26.
    d = text::left(d, 6) + QLatin1String(century) + year;

    QStringList out{"Hetis1.WAV", twoDigitPrompt(d, 1)};
    const QString month = text::mid(d, 4, 2);
    for (const auto& m : MonthPrompts)
        if (month == QLatin1String(m.month))
            out << QString::fromLatin1(m.file);
    out << twoDigitPrompt(d, 7) << twoDigitPrompt(d, 9);
    return out;
}

int shownGmtHour(int hour)
{
    return hour < 0 || hour >= HoursPerDay ? 0 : hour;
}

int nextGmtHour(int hour)
{
    // The hour is brought into range before the step, so 30 counts as 0 and gives 1, while 23
    // wraps to 0.
    return (shownGmtHour(hour) + 1) % HoursPerDay;
}

QString gmtText(int hour)
{
    return u'+' + QString::number(shownGmtHour(hour));
}

} // namespace kelvaro
