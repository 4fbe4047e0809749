/*
 * Turns a fix into the window's texts by copying the texts now shown and overwriting those the fix
 * has values for. Time and date are handled before validity is checked, so a void fix still moves
 * the clock.
 */
#include "navigator/gps/FixReadouts.h"

#include "text/CompassText.h"
#include "text/TextRules.h"

namespace gps {

namespace {

constexpr int HoursADay = 24;
constexpr qsizetype CoordinateWidth = 8;
constexpr int SpeedTooHigh = 999;

// A one-character text gets "00" in front, a two-character one "0".
QString padThree(const QString& s)
{
    // Longer texts pass unchanged, and an empty one stays empty.
    return s.size() < 3 && !s.isEmpty() ? QString(3 - s.size(), u'0') + s : s;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString coordinateText(const Coordinate& c)
{
    // The padding needs a fraction to be present: a bare "52" would become "52000000".
    QString readout = text::formatNumber(shownDegrees(c));
    if (readout.size() < CoordinateWidth)
        readout += QString(CoordinateWidth - readout.size(), u'0');
    return readout;
}

} // namespace

int shownSpeed(const Fix& fix, settings::SpeedUnit unit)
{
    const double speed = settings::wholeSpeedFromKnots(fix.speedKnots(), unit);
    return speed > SpeedTooHigh ? 0 : int(speed);
}

FixReadouts readoutsOf(const Fix& fix, const ReadoutSettings& settings, const FixReadouts& shown)
{
    FixReadouts t = shown;
    if (fix.time) {
        // The remainder of a negative number is negative, so a day is added before the second one:
        // hour 2 with offset -5 gives -3, then 21.
        const int hour = ((fix.time->hour + settings.gmtOffset) % HoursADay + HoursADay) % HoursADay;
        t.Tijds =
            QString::number(hour) + u':' + twoDigits(fix.time->minute) + u':' + twoDigits(fix.time->second);
    }
    if (fix.date)
        t.Datum = twoDigits(fix.date->day()) + u'-' + twoDigits(fix.date->month()) + u'-' +
                  QString::number(fix.date->year());
    if (!fix.valid)
        return t;
    if (fix.latitude) {
        t.Latid = coordinateText(*fix.latitude);
        t.NSText = fix.latitude->hemisphere;
    }
    if (fix.longitude) {
        t.Longi = coordinateText(*fix.longitude);
        t.EWText = fix.longitude->hemisphere;
    }
    if (fix.speedTenths) {
        // 123 tenths show as "012,3", and Smode keeps its earlier text.
        if (settings.speedUnit == settings::SpeedUnit::Unknown) {
            // No unit to convert to: the knots with their first decimal.
            t.Speed = padThree(QString::number(*fix.speedTenths / 10)) + u',' +
                      QString::number(*fix.speedTenths % 10);
        } else {
            t.Speed = padThree(QString::number(shownSpeed(fix, settings.speedUnit)));
            t.Smode = ::settings::speedUnitWord(settings.speedUnit);
        }
    }
    if (fix.courseTenths) {
        // Number and compass text share one rounded course, so they agree; 359.6 shows as 360, not
        // 0.
        const int course = fix.wholeCourse();
        t.Koers = padThree(QString::number(course));
        t.Windr = text::compassText(course, text::CompassTexts::Readout);
    }
    return t;
}

} // namespace gps
