/*
 * Turns the text of a calibration file into an OziMap, or into a CalibrationError that says what
 * was wrong. The header is read by line position, the rest by the first field of each line, so
 * those lines may come in any order. Each line is split into trimmed fields, which number and
 * coordinate turn into values or nothing; readOziMap skips blank points but stops at the first
 * malformed one, so no partly read map is returned.
 */
#include "OziMapFile.h"

#include <QStringList>
#include <limits>

namespace mapimport {

namespace {

constexpr double MinutesPerDegree = 60;

// The fields of a point line: name, "xy", x, y, "in", "deg", latitude
// degrees, minutes, letter, longitude degrees, minutes, letter, then grid
// fields that a lat/lon map leaves empty.
enum PointField {
    Name,
    Xy,
    PixelX,
    PixelY,
    In,
    Deg,
    LatDegrees,
    LatMinutes,
    LatLetter,
    LonDegrees,
    LonMinutes,
    LonLetter,
    // Standing last, it equals the number of fields before it, 12, and is the least a point line
    // must have before it is indexed.
    PointFields
};

QStringList fields(const QString& line)
{
    // Empty parts are kept, so a blank field does not shift the ones after it, and even an empty
    // line gives one field.
    QStringList f = line.split(u',');
    for (auto& s : f)
        s = s.trimmed();
    return f;
}

std::optional<double> number(const QString& s)
{
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Degrees and minutes with their letter as signed degrees; nothing when out of range.
std::optional<double> coordinate(const QString& degreesText, const QString& minutesText,
                                 const QString& letter, double maxDegrees, QChar positive, QChar negative)
{
    const auto degrees = number(degreesText);
    // Blank minutes count as zero, but minutes that are present and unreadable refuse the
    // coordinate.
    const auto minutes = minutesText.isEmpty() ? std::optional<double>(0) : number(minutesText);
    // The sign comes from the letter alone, so a negative number is refused here.
    if (!degrees || !minutes || *degrees < 0 || *minutes < 0 || *minutes >= MinutesPerDegree)
        return std::nullopt;
    // 52 and 19.2 give 52 + 19.2 / 60 = 52.32; with S the result is -52.32. The limit is tested on
    // the sum, so 90 and 0 pass as a latitude while 90 and 30 do not.
    const double value = *degrees + *minutes / MinutesPerDegree;
    if (value > maxDegrees || letter.size() != 1)
        return std::nullopt;
    const QChar l = letter[0].toUpper();
    if (l == positive)
        return value;
    if (l == negative)
        return -value;
    return std::nullopt;
}

} // namespace

std::variant<OziMap, CalibrationError> readOziMap(const QByteArray& bytes)
{
    const QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    const auto line = [&lines](int i) {
        // Past the end this is an empty string, so a short file can be read by fixed line numbers.
        return i < lines.size() ? QString(lines[i]).remove(u'\r') : QString();
    };
    if (!line(0).startsWith(QLatin1String("OziExplorer Map Data File")))
        return CalibrationError{QStringLiteral("not a .map calibration file (its first line is not "
                                               "\"OziExplorer Map Data File ...\")")};
    OziMap map;
    map.title = line(1).trimmed();
    // The image path was written on another machine: only its file name counts.
    const QString image = line(2).trimmed();
    // With no separator both searches give -1 and the whole text is kept; "C:\maps\north.bmp"
    // gives 7 + 1, hence "north.bmp".
    map.imageFileName = image.mid(std::max(image.lastIndexOf(u'\\'), image.lastIndexOf(u'/')) + 1);

    map.datum = fields(line(4)).value(0);

    bool projectionSeen = false;
    for (qsizetype i = 5; i < lines.size(); ++i) {
        const QStringList f = fields(line(int(i)));
        const QString& key = f[0];
        if (key == QLatin1String("Map Projection")) {
            map.projection = f.value(1);
            projectionSeen = true;
        } else if (key.startsWith(QLatin1String("Point")) && key.size() == 7) {
            // The length admits "Point" and two more characters, such as "Point01".
            if (f.size() < PointFields)
                return CalibrationError{
                    QStringLiteral("%1 has %2 fields, not %3").arg(key).arg(f.size()).arg(int(PointFields))};
            // A point without a pixel or a position is one the calibration left unused.
            if (f[PixelX].isEmpty() || f[PixelY].isEmpty() || f[LatDegrees].isEmpty() ||
                f[LonDegrees].isEmpty())
                continue;
            const auto x = number(f[PixelX]);
            const auto y = number(f[PixelY]);
            if (!x || !y)
                return CalibrationError{QStringLiteral("%1: the pixel \"%2, %3\" is not two numbers")
                                            .arg(key, f[PixelX], f[PixelY])};
            const auto lat = coordinate(f[LatDegrees], f[LatMinutes], f[LatLetter], 90, u'N', u'S');
            const auto lon = coordinate(f[LonDegrees], f[LonMinutes], f[LonLetter], 180, u'E', u'W');
            if (!lat)
                return CalibrationError{
                    QStringLiteral("%1: the latitude \"%2 %3 %4\" is not degrees, minutes "
                                   "and N or S")
                        .arg(key, f[LatDegrees], f[LatMinutes], f[LatLetter])};
            if (!lon)
                return CalibrationError{
                    QStringLiteral("%1: the longitude \"%2 %3 %4\" is not degrees, minutes "
                                   "and E or W")
                        .arg(key, f[LonDegrees], f[LonMinutes], f[LonLetter])};
            map.points.push_back({key, *x, *y, *lat, *lon});
        } else if (key == QLatin1String("IWH")) {
            const auto w = number(f.value(2));
            const auto h = number(f.value(3));
            // A size no image can have (a damaged line) is no size: the
            // bitmap's own is used.
            constexpr double Largest = std::numeric_limits<int>::max();
            // The upper bound must be tested before the cast, since converting a double beyond
            // int's range is undefined.
            if (w && h && *w > 0 && *h > 0 && *w <= Largest && *h <= Largest)
                map.imageSize = QSize(int(*w), int(*h));
        }
    }
    // Only the line's presence is required: its value may be blank, and a map without points is
    // still returned.
    if (!projectionSeen)
        return CalibrationError{QStringLiteral("the file names no projection (no \"Map Projection\" line)")};
    return map;
}

} // namespace mapimport
