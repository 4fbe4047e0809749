/*
 * Turns the text fields of an RMC sentence into a checked fix. Small readers parse one field each
 * and return nothing, or a reading result, instead of guessing. decodeRmc runs them all, gathers a
 * fault text for each value it refuses, and hands out position, speed and course only when the
 * status is not void and no fault was found. Time and date are stored as they are read, so they
 * survive in a void fix.
 */
#include "navigator/gps/RmcDecoder.h"

#include "text/TextRules.h"

#include <algorithm>
#include <cmath>

namespace gps {

using namespace Qt::StringLiterals;

namespace {

constexpr int MinutesPerDegree = 60;
constexpr int MaxLatitude = 90;
constexpr int MaxLongitude = 180;
// The speed of sound at 20 degrees C, 343 m/s: no vehicle a receiver rides goes faster.
constexpr int MaxSpeedTenths = 6667;
// 360.0 itself is accepted as a course.
constexpr int MaxCourseTenths = 3600;
constexpr int LeapSecond = 60;
// Whole digits that fit an int of tenths with room to spare.
constexpr qsizetype MaxWholeDigits = 7;
constexpr int CenturyPivot = 80;

// Only the ASCII digits count, and an empty text fails, so callers test for permitted emptiness
// themselves.
bool allDigits(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "22.45" in tenths (224): whole digits and an optional point with digits.
std::optional<int> readTenths(const QString& field)
{
    const qsizetype point = field.indexOf(u'.');
    const QStringView whole = QStringView(field).left(point < 0 ? field.size() : point);
    const QStringView decimals = point < 0 ? QStringView() : QStringView(field).mid(point + 1);
    // A sign or a missing whole part is refused, so ".5" fails while "5." gives 50. Seven digits
    // reach at most 99999999 tenths, well within an int.
    if (!allDigits(whole) || whole.size() > MaxWholeDigits || (!decimals.isEmpty() && !allDigits(decimals)))
        return std::nullopt;
    return whole.toInt() * 10 + (decimals.isEmpty() ? 0 : decimals.at(0).digitValue());
}

// Latitude ddmm.mmmm or longitude dddmm.mmmm, any number of decimals, and
// its hemisphere letter.
std::optional<Coordinate> readCoordinate(const QString& field, const QString& letter, qsizetype degreeDigits,
                                         int maxDegrees, QStringView letters)
{
    // Views cut from a short field come out shorter instead of failing, so the sizes are checked
    // before any digit is used. "5227.45123" with two degree digits splits into "52", "27" and
    // ".45123".
    const QStringView degrees = QStringView(field).left(degreeDigits);
    const QStringView minutes = QStringView(field).mid(degreeDigits, 2);
    const QStringView rest = QStringView(field).mid(degreeDigits + 2);
    if (degrees.size() != degreeDigits || !allDigits(degrees) || minutes.size() != 2 || !allDigits(minutes))
        return std::nullopt;
    if (!rest.isEmpty() && (!rest.startsWith(u'.') || (rest.size() > 1 && !allDigits(rest.mid(1)))))
        return std::nullopt;
    // A lower-case letter is accepted and stored in upper case.
    const QString hemisphere = letter.toUpper();
    if (hemisphere.size() != 1 || !letters.contains(hemisphere.at(0)))
        return std::nullopt;
    Coordinate c;
    c.degrees = degrees.toInt();
    // The whole minutes and every decimal the receiver gives: "12.98123" is
    // 12.98123, not 12.98 (18 m of latitude).
    c.minutes = minutes.toInt() + (rest.size() > 1 ? (u"0"_s + rest.toString()).toDouble() : 0.0);
    c.hemisphere = hemisphere.at(0);
    // The limit itself is allowed only with zero minutes: 90 degrees 0 minutes passes, 90 degrees
    // 0.001 does not.
    if (c.minutes >= MinutesPerDegree || (c.degrees == maxDegrees && c.minutes > 0) || c.degrees > maxDegrees)
        return std::nullopt;
    return c;
}

// The last two differ in effect: an impossible time or date makes the whole fix void, an
// unreadable one is merely left out.
enum class FieldRead { Absent, Good, Impossible, Unreadable };

// hhmmss with optional decimals of the second.
FieldRead readTime(const QString& field, std::optional<TimeOfDay>& time)
{
    if (field.isEmpty())
        return FieldRead::Absent;
    if (field.size() < 6 || !allDigits(QStringView(field).left(6)))
        return FieldRead::Unreadable;
    // Only the first six characters are used; what follows them is neither kept nor checked.
    const TimeOfDay t{field.left(2).toInt(), field.mid(2, 2).toInt(), field.mid(4, 2).toInt()};
    if (t.hour > 23 || t.minute > 59 || t.second > LeapSecond)
        return FieldRead::Impossible;
    time = t;
    return FieldRead::Good;
}

// ddmmyy.
FieldRead readDate(const QString& field, std::optional<QDate>& date)
{
    if (field.isEmpty())
        return FieldRead::Absent;
    if (field.size() != 6 || !allDigits(field))
        return FieldRead::Unreadable;
    // QDate checks the day against its month and year, so 310224 is impossible although each pair
    // of digits looks plausible.
    const QDate d(fullYear(field.mid(4, 2).toInt()), field.mid(2, 2).toInt(), field.left(2).toInt());
    if (!d.isValid())
        return FieldRead::Impossible;
    date = d;
    return FieldRead::Good;
}

QString faultText(const char* name, const QString& field)
{
    return QString::fromLatin1(name) + QStringLiteral(" \"") + field + u'"';
}

} // namespace

int fullYear(int twoDigitYear)
{
    // 80 gives 1980 and 79 gives 2079.
    return twoDigitYear >= CenturyPivot ? 1900 + twoDigitYear : 2000 + twoDigitYear;
}

Fix decodeRmc(const RmcSentence& sentence)
{
    Fix fix;
    QStringList faults;
    // Turns a missing field into an empty text; where the difference matters, sentence.field is
    // asked directly.
    const auto field = [&](RmcField k) { return sentence.field(k).value_or(QString()); };

    // A time or date field that is cut or garbled is left out and the rest
    // is used, but a receiver that names an impossible moment is not trusted.
    if (readTime(field(UtcTime), fix.time) == FieldRead::Impossible)
        faults << faultText("time", field(UtcTime));
    if (readDate(field(Date), fix.date) == FieldRead::Impossible)
        faults << faultText("date", field(Date));

    const bool statusVoid = field(Status) == QStringLiteral("V");
    const std::optional<Coordinate> latitude =
        readCoordinate(field(Latitude), field(NorthSouth), 2, MaxLatitude, u"NS");
    const std::optional<Coordinate> longitude =
        readCoordinate(field(Longitude), field(EastWest), 3, MaxLongitude, u"EW");
    std::optional<int> speed, course;
    // Three cases are kept apart: a missing field leaves the speed unset without a fault, an empty
    // one counts as 0, and a garbled one is unset but reported below. The course follows the same
    // rule.
    if (const auto s = sentence.field(SpeedKnots))
        speed = s->isEmpty() ? 0 : readTenths(*s);
    if (const auto c = sentence.field(CourseDegrees))
        course = c->isEmpty() ? 0 : readTenths(*c);

    // With status V these fields are not judged, so blanks there add no fault; an impossible time
    // or date is still reported.
    if (!statusVoid) {
        if (!latitude)
            faults << faultText("latitude", field(Latitude) + u',' + field(NorthSouth));
        if (!longitude)
            faults << faultText("longitude", field(Longitude) + u',' + field(EastWest));
        if (sentence.field(SpeedKnots) && (!speed || *speed > MaxSpeedTenths))
            faults << faultText("speed", field(SpeedKnots));
        if (sentence.field(CourseDegrees) && (!course || *course > MaxCourseTenths))
            faults << faultText("course", field(CourseDegrees));
    }
    fix.fault = faults.join(QStringLiteral(", "));
    fix.valid = !statusVoid && faults.isEmpty();
    // Leaves before the position is copied, so a void fix cannot carry coordinates that happened
    // to be readable.
    if (!fix.valid)
        return fix;
    fix.latitude = latitude;
    fix.longitude = longitude;
    fix.speedTenths = speed;
    fix.courseTenths = course;
    return fix;
}

} // namespace gps
