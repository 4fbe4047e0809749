#include "navigator/gps/RmcDecoder.h"

#include "navigator/gps/CompassText.h"
#include "navigator/shell/DashboardNeedles.h"
#include "text/TextRules.h"

#include <algorithm>

namespace gps {

namespace {

constexpr int HoursADay = 24;
constexpr double MinutesTextDivisor = 6000; // minutes x 100 to degrees
// Keeps a fraction in a whole-degree text, so the "0" padding never
// lengthens the whole number.
constexpr double ZeroFraction = 0.00001;
constexpr qsizetype CoordinateWidth = 8;
const QString NoCoordinate = QStringLiteral("00,00000");
constexpr double SpeedTooHigh = 999;

struct UnitRow {
    const char16_t* speedUnit;
    double factor; // display unit per knot
    const char16_t* word;
};

// 1.1197: the system's mile of 1.654 km, not the statute mile.
const UnitRow UnitRows[] = {
    {u"1", 1.852, u"kmh"},
    {u"2", 1.1197, u"mph"},
    {u"3", 1.0, u"kts"},
};

bool allDigits(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A one-character text gets "00" in front, a two-character one "0".
QString padThree(const QString& s)
{
    return s.size() < 3 && !s.isEmpty() ? QString(3 - s.size(), u'0') + s : s;
}

// An NMEA number "22.45" in the window's form "022,4": at least three
// integer digits, a decimal comma and the first decimal. Anything else
// keeps its characters with a comma for the point, and does not read as
// a number then.
QString oneDecimalText(const QString& field)
{
    const qsizetype point = field.indexOf(u'.');
    const QString whole = point < 0 ? field : field.left(point);
    const QString decimals = point < 0 ? QString() : field.mid(point + 1);
    if (!allDigits(whole) || (!decimals.isEmpty() && !allDigits(decimals)))
        return QString(field).replace(u'.', u',');
    return padThree(whole) + u',' + (decimals.isEmpty() ? QStringLiteral("0") : decimals.left(1));
}

// Latitude ddmm.mmmm or longitude dddmm.mmmm with any number of decimals.
void decodeCoordinate(const QString& field, qsizetype degreeDigits, double& fraction, QString& readout)
{
    const QString degrees = field.left(degreeDigits);
    const QString wholeMinutes = field.mid(degreeDigits, 2);
    const QString rest = field.mid(degreeDigits + 2);
    const bool pointOrEnd = rest.isEmpty() || rest.startsWith(u'.');
    // The whole minutes and the first two decimals, "0" where there are fewer.
    const QString minutesText = wholeMinutes + (rest.mid(1) + QStringLiteral("00")).left(2);
    if (wholeMinutes.size() == 2 && pointOrEnd && allDigits(minutesText) && allDigits(rest.mid(1) + u'0')) {
        fraction = minutesText.toInt() / MinutesTextDivisor;
        if (fraction == 0)
            fraction = ZeroFraction;
    }
    if (degrees.size() == degreeDigits && allDigits(degrees))
        readout = text::formatNumber(degrees.toInt() + fraction);
    else
        readout = NoCoordinate;
    if (readout.size() < CoordinateWidth)
        readout += QString(CoordinateWidth - readout.size(), u'0');
}

void decodeTime(const QString& field, int gmtOffset, QString& readout)
{
    // hhmmss with optional decimals; a field without six digits keeps the time shown.
    if (!allDigits(field.left(6)) || field.size() < 6)
        return;
    const int hour = ((field.left(2).toInt() + gmtOffset) % HoursADay + HoursADay) % HoursADay;
    readout = QString::number(hour) + u':' + field.mid(2, 2) + u':' + field.mid(4, 2);
}

void decodeDate(const QString& field, QString& readout)
{
    // ddmmyy; the century shown is always 19.
    if (field.size() < 6 || !allDigits(field.left(6)))
        return;
    readout = field.left(2) + u'-' + field.mid(2, 2) + QStringLiteral("-19") + field.mid(4, 2);
}

void decodeSpeed(const QString& field, const QString& speedUnit, FixState& state)
{
    QString speed = oneDecimalText(field);
    const double knots = text::toNumber(speed).value_or(0);
    state.currentSpeedKnots = knots;
    for (const UnitRow& row : UnitRows)
        if (speedUnit == QStringView(row.speedUnit)) {
            speed = QString::number(qint64(text::intOf(knots * row.factor)));
            state.texts.Smode = QString::fromUtf16(row.word);
        }
    if (text::toNumber(speed).value_or(0) > SpeedTooHigh)
        speed = QStringLiteral("000");
    state.texts.Speed = padThree(speed);
    const int wholeSpeed = std::max(0, text::leadingInteger(state.texts.Speed));
    state.speedNeedleEnd = shell::speedNeedleEnd(shell::speedNeedleAngle(wholeSpeed));
}

void decodeCourse(const QString& field, FixState& state)
{
    const std::optional<double> course = text::toNumber(oneDecimalText(field));
    state.currentCourse = course ? int(text::roundToInteger(*course)) : 0;
    state.texts.Koers = course ? padThree(QString::number(state.currentCourse)) : QStringLiteral("000");
    state.texts.Windr = compassText(state.currentCourse);
    state.compassNeedleEnd = shell::compassNeedleEnd(shell::compassNeedleAngle(state.currentCourse));
}

} // namespace

bool decodeRmc(const RmcSentence& sentence, const RmcSettings& settings, FixState& state)
{
    if (const auto time = sentence.field(UtcTime))
        decodeTime(*time, settings.gmtOffset, state.texts.Tijds);
    if (const auto latitude = sentence.field(Latitude))
        decodeCoordinate(*latitude, 2, state.latitudeFraction, state.texts.Latid);
    if (const auto ns = sentence.field(NorthSouth))
        state.texts.NSText = ns->left(1);
    if (const auto longitude = sentence.field(Longitude))
        decodeCoordinate(*longitude, 3, state.longitudeFraction, state.texts.Longi);
    if (const auto ew = sentence.field(EastWest))
        state.texts.EWText = ew->left(1);
    if (const auto speed = sentence.field(SpeedKnots))
        decodeSpeed(*speed, settings.speedUnit, state);
    const auto course = sentence.field(CourseDegrees);
    if (course)
        decodeCourse(*course, state);
    if (const auto date = sentence.field(Date))
        decodeDate(*date, state.texts.Datum);
    return course.has_value();
}

} // namespace gps
