#include "navigator/map/CornerFile.h"

#include "text/Hemisphere.h"
#include "text/TextRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace map {

namespace {

// Minutes times 100 in one degree.
constexpr double HundredthMinutesPerDegree = 6000.0;
constexpr int LinesRead = 5;
constexpr int ReferenceLineA = 4;
constexpr int ReferenceLineB = 5;
constexpr double MaxLatitude = 90;
constexpr double MaxLongitude = 180;

// The first five lines. Each line that ends in CR LF, LF or CR is given
// with CR LF, so that the rest of the reading sees every file as calibration
// writes it; the fifth ends at its line end or at the end of the file, as
// it stands. count is how many lines the file has (up to five).
struct Lines {
    std::array<QByteArray, LinesRead> text;
    int count = 0;
};
Lines splitLines(const QByteArray& bytes)
{
    Lines lines;
    qsizetype from = 0;
    for (auto& line : lines.text) {
        if (from >= bytes.size())
            break;
        qsizetype end = from;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        line = bytes.mid(from, end - from);
        ++lines.count;
        if (end == bytes.size()) {
            from = end;
            break;
        }
        line += "\r\n";
        from = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

// Index of the first of the given upper-case letters at or after from, -1 if none.
qsizetype firstOf(const QString& s, qsizetype from, QChar a, QChar b)
{
    for (qsizetype i = from; i < s.size(); ++i)
        if (s[i] == a || s[i] == b)
            return i;
    return -1;
}

// A pixel number: blanks ignored, the leading whole number, 0 when none.
int pixelNumber(QString s)
{
    s.remove(u' ');
    return text::leadingInteger(s);
}

struct ReferencePoint {
    QString latitude, longitude;
    int x = 0, y = 0;
};

ReferencePoint parseReferenceLine(const QByteArray& bytes)
{
    const QString line = QString::fromLatin1(bytes);
    ReferencePoint point;
    qsizetype next = 0;
    const qsizetype ns = firstOf(line, 0, u'N', u'S');
    if (ns >= 0) {
        point.latitude = line.left(ns + 1);
        next = ns + 1;
    }
    const qsizetype ew = firstOf(line, next, u'E', u'W');
    if (ew >= 0) {
        point.longitude = line.mid(next, ew + 1 - next);
        next = ew + 1;
    }
    // The pixel fields end where the line's CR LF begins.
    const qsizetype end = std::max<qsizetype>(line.size() - 2, 0);
    const qsizetype comma1 = line.indexOf(u',', next);
    if (comma1 < 0 || comma1 >= end)
        return point;
    const qsizetype comma2 = line.indexOf(u',', comma1 + 1);
    if (comma2 < 0 || comma2 >= end) {
        point.x = pixelNumber(line.mid(comma1 + 1, end - comma1 - 1));
        return point;
    }
    point.x = pixelNumber(line.mid(comma1 + 1, comma2 - comma1 - 1));
    point.y = pixelNumber(line.mid(comma2 + 1, end - comma2 - 1));
    return point;
}

// The hemisphere letter of a coordinate text.
QChar hemisphereOf(const QString& t)
{
    return t.isEmpty() ? QChar() : t.back();
}

// A coordinate text with its letter: degrees (the first degreeDigits
// characters) plus the minutes times 100 up to the letter, divided by 6000.
// Only digits may stand before the letter, and the value must lie within
// maxDegrees with minutes below 60: every file calibration writes passes.
struct Coordinate {
    double value = 0;
    std::optional<CornerFault::Kind> fault;
};
Coordinate readCoordinate(const QString& t, int degreeDigits, double maxDegrees)
{
    using Kind = CornerFault::Kind;
    const Kind above = maxDegrees == MaxLatitude ? Kind::LatitudeAbove90 : Kind::LongitudeAbove180;
    const QString digits = t.left(t.size() - 1);
    const bool allDigits =
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits.size() < degreeDigits || !allDigits)
        return {0, Kind::NotDigits};
    const double degrees = digits.left(degreeDigits).toDouble();
    const QString minutesText = digits.mid(degreeDigits);
    const double minutes = minutesText.isEmpty() ? 0 : minutesText.toDouble();
    if (degrees > maxDegrees)
        return {0, above};
    if (!(minutes < HundredthMinutesPerDegree))
        return {0, Kind::MinutesAbove59};
    const double value = degrees + minutes / HundredthMinutesPerDegree;
    if (value > maxDegrees)
        return {0, above};
    return {value, std::nullopt};
}

// "52°4737'N" from "524737N".
QString label(const QString& t, int degreeDigits)
{
    return text::left(t, degreeDigits) + DegreeSign +
           text::mid(t, degreeDigits + 1, int(t.size()) - degreeDigits - 1) + u'\'' + hemisphereOf(t);
}

std::optional<QString> coordinateText(double magnitude, int degreeDigits)
{
    if (!std::isfinite(magnitude) || magnitude < 0)
        return std::nullopt;
    const double degrees = std::floor(magnitude);
    if (degrees >= std::pow(10.0, degreeDigits))
        return std::nullopt;
    // The nearest hundredth: a cut would write an edge of 04.7999' as
    // 04.79' and move the map by most of a hundredth of a minute.
    double whole = degrees;
    double cut = text::roundToInteger((magnitude - degrees) * HundredthMinutesPerDegree);
    // A value under a whole degree by less than half a hundredth rounds up
    // to 6000 hundredths: that is the next degree, not a sixtieth minute.
    if (cut >= HundredthMinutesPerDegree) {
        cut -= HundredthMinutesPerDegree;
        whole += 1;
    }
    if (whole >= std::pow(10.0, degreeDigits))
        return std::nullopt;
    return QStringLiteral("%1%2")
        .arg(qint64(whole), degreeDigits, 10, QLatin1Char('0'))
        .arg(qint64(cut), 4, 10, QLatin1Char('0'));
}

} // namespace

CornerReading readCornerFile(const QByteArray& bytes, int mapWidth, int mapHeight)
{
    using Kind = CornerFault::Kind;
    CornerReading r;
    const Lines lines = splitLines(bytes);
    r.line1 = lines.text[0];
    r.line2 = lines.text[1];
    r.line3 = lines.text[2];
    // A title of two characters or fewer keeps its CR LF.
    const QString line1 = QString::fromLatin1(lines.text[0]);
    r.title = line1.size() - 2 > 2 ? line1.left(line1.size() - 2) : line1;

    const ReferencePoint a = parseReferenceLine(lines.text[ReferenceLineA - 1]);
    const ReferencePoint b = parseReferenceLine(lines.text[ReferenceLineB - 1]);
    r.latitudeA = a.latitude;
    r.longitudeA = a.longitude;
    r.latitudeB = b.latitude;
    r.longitudeB = b.longitude;
    r.xA = a.x;
    r.yA = a.y;
    r.xB = b.x;
    r.yB = b.y;

    // Line by line, the first fault found is the one reported.
    const auto fail = [&r](Kind kind, int line, const QString& text = {}) {
        r.fault = CornerFault{kind, line, text};
        return r;
    };
    MapEdges e;
    struct PointEdges {
        const ReferencePoint& point;
        int line;
        double MapEdges::*latitude;
        double MapEdges::*longitude;
    };
    const PointEdges points[] = {{a, ReferenceLineA, &MapEdges::bottom, &MapEdges::left},
                                 {b, ReferenceLineB, &MapEdges::top, &MapEdges::right}};
    for (const auto& [point, line, latitude, longitude] : points) {
        if (lines.count < line)
            return fail(Kind::MissingLine, line);
        if (point.latitude.isEmpty())
            return fail(Kind::NoLatitude, line);
        if (point.longitude.isEmpty())
            return fail(Kind::NoLongitude, line);
        const Coordinate lat = readCoordinate(point.latitude, 2, MaxLatitude);
        if (lat.fault)
            return fail(*lat.fault, line, point.latitude);
        const Coordinate lon = readCoordinate(point.longitude, 3, MaxLongitude);
        if (lon.fault)
            return fail(*lon.fault, line, point.longitude);
        e.*latitude = lat.value;
        e.*longitude = lon.value;
    }

    r.topLetter = hemisphereOf(b.latitude);
    r.bottomLetter = hemisphereOf(a.latitude);
    r.leftLetter = hemisphereOf(a.longitude);
    r.rightLetter = hemisphereOf(b.longitude);
    const QString nsText = e.top > e.bottom ? QStringLiteral("N") : QStringLiteral("S");
    const QString ewText = e.right > e.left ? QStringLiteral("E") : QStringLiteral("W");
    if (text::isSouth(r.topLetter))
        e.top = -e.top;
    if (text::isSouth(r.bottomLetter))
        e.bottom = -e.bottom;
    if (text::isWest(r.leftLetter))
        e.left = -e.left;
    if (text::isWest(r.rightLetter))
        e.right = -e.right;

    const double dLat = std::abs(e.top - e.bottom);
    const double dLon = std::abs(e.right - e.left);
    // In doubles: a hand-typed pixel may be any whole number, and the
    // differences of two such overflow an int.
    const double dY = std::abs(double(b.y) - a.y);
    const double dX = std::abs(double(b.x) - a.x);
    // Without a spread on every axis the reference points are the corners.
    if (dLat != 0 && dLon != 0 && dY != 0 && dX != 0) {
        e.top = e.top + b.y * dLat / dY;
        e.bottom = e.bottom - (double(mapHeight) - a.y) * dLat / dY;
        e.left = e.left - a.x * dLon / dX;
        e.right = e.right + (double(mapWidth) - b.x) * dLon / dX;
    }
    // The frame as a whole: a map with no extent, upside down or reaching
    // past a pole places every position wrongly.
    if (!(e.top > e.bottom))
        return fail(Kind::TopNotAboveBottom, 0);
    if (!(e.right > e.left))
        return fail(Kind::RightNotEastOfLeft, 0);
    if (!(e.top <= MaxLatitude && e.bottom >= -MaxLatitude && e.left >= -MaxLongitude &&
          e.right <= MaxLongitude))
        return fail(Kind::BeyondTheGlobe, 0);

    r.edges = e;
    r.complete = true;
    r.nsText = nsText;
    r.ewText = ewText;
    r.labels.bottomLeft = label(a.latitude, 2) + QStringLiteral(", ") + label(a.longitude, 3);
    r.labels.topRight = label(b.latitude, 2) + QStringLiteral(", ") + label(b.longitude, 3);
    r.labels.bottomRight = label(a.latitude, 2) + QStringLiteral(", ") + label(b.longitude, 3);
    r.labels.topLeft = label(b.latitude, 2) + QStringLiteral(", ") + label(a.longitude, 3);
    return r;
}

std::optional<QString> latitudeText(double magnitude)
{
    return coordinateText(magnitude, 2);
}

std::optional<QString> longitudeText(double magnitude)
{
    return coordinateText(magnitude, 3);
}

std::optional<QByteArray> writeCornerFile(const CornerFileContent& c)
{
    const auto bottom = latitudeText(c.magnitudes.bottom);
    const auto top = latitudeText(c.magnitudes.top);
    const auto left = longitudeText(c.magnitudes.left);
    const auto right = longitudeText(c.magnitudes.right);
    if (!bottom || !top || !left || !right)
        return std::nullopt;
    // The title is line 1: a line end in it would push the coordinates off
    // lines 4 and 5 (a title given on a command line, a lone CR in another
    // program's calibration).
    QString title = c.title;
    title.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString lines[] = {
        title,
        QStringLiteral("Bitmap "),
        QStringLiteral("KVL"),
        *bottom + c.ns + *left + c.ew + QStringLiteral(", 0 , ") + QString::number(c.height),
        *top + c.ns + *right + c.ew + QStringLiteral(", ") + QString::number(c.width) + QStringLiteral(", 0"),
        QString(),
    };
    QByteArray out;
    for (const auto& line : lines)
        out += line.toLatin1() + "\r\n";
    return out;
}

CornerLabels edgeCornerLabels(const LetteredEdges& e)
{
    const auto corner = [](double latitude, QChar ns, double longitude, QChar ew) {
        const auto spelt = [](const std::optional<QString>& digits, QChar letter) {
            return digits ? label(*digits + letter, int(digits->size()) - 4) : QStringLiteral("?");
        };
        return spelt(latitudeText(latitude), ns) + QStringLiteral(", ") + spelt(longitudeText(longitude), ew);
    };
    const MapEdges& m = e.magnitudes;
    return {corner(m.bottom, e.bottom, m.left, e.left), corner(m.top, e.top, m.left, e.left),
            corner(m.bottom, e.bottom, m.right, e.right), corner(m.top, e.top, m.right, e.right)};
}

} // namespace map
