#include "navigator/map/CornerFile.h"

#include "text/TextRules.h"

#include <array>
#include <cmath>

namespace map {

namespace {

constexpr QChar DegreeSign = QChar(176);
// Minutes times 100 in one degree.
constexpr double HundredthMinutesPerDegree = 6000.0;
constexpr int LinesRead = 5;

// The first five lines, each up to and including its LF; the fifth ends at
// the next LF or at the end of the file.
std::array<QByteArray, LinesRead> splitLines(const QByteArray& bytes)
{
    std::array<QByteArray, LinesRead> lines;
    qsizetype from = 0;
    for (auto& line : lines) {
        if (from >= bytes.size())
            break;
        const qsizetype lf = bytes.indexOf('\n', from);
        const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
        line = bytes.mid(from, end - from);
        from = end;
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

// A coordinate text converts when its first three characters read as a
// number: degrees (the first degreeDigits characters) plus the minutes
// times 100 up to the letter, divided by 6000.
std::optional<double> convertCoordinate(const QString& t, int degreeDigits)
{
    if (!text::isNumber(text::left(t, 3)))
        return std::nullopt;
    const double degrees = text::leadingNumber(text::left(t, degreeDigits));
    const double minutes =
        text::leadingNumber(text::mid(t, degreeDigits + 1, int(t.size()) - degreeDigits - 1));
    return degrees + minutes / HundredthMinutesPerDegree;
}

QChar letterOf(const QString& t)
{
    return t.isEmpty() ? QChar() : t.back();
}

// "52°4737'N" from "524737N".
QString label(const QString& t, int degreeDigits)
{
    return text::left(t, degreeDigits) + DegreeSign +
           text::mid(t, degreeDigits + 1, int(t.size()) - degreeDigits - 1) + u'\'' + letterOf(t);
}

std::optional<QString> coordinateText(double magnitude, int degreeDigits)
{
    if (!std::isfinite(magnitude) || magnitude < 0)
        return std::nullopt;
    const double degrees = std::floor(magnitude);
    if (degrees >= std::pow(10.0, degreeDigits))
        return std::nullopt;
    // The hundredths are cut after rounding away the error of the
    // subtraction: 52.7895 - 52 is a little below 0.7895 in binary, and at
    // 11 decimal places that error still shows (4736.99999999998), so a
    // coordinate read from a corner file would come back one hundredth
    // smaller. At 9 places it is gone for every degree value the format holds.
    double whole = degrees;
    const double hundredths = (magnitude - degrees) * HundredthMinutesPerDegree;
    double cut = std::trunc(std::round(hundredths * 1e9) / 1e9);
    // A value a hair under a whole degree rounds up to 6000 hundredths: that
    // is the next degree, not a sixtieth minute.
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

CornerReading readCornerFile(const QByteArray& bytes, int mapWidth, int mapHeight, const MapEdges& previous)
{
    CornerReading r;
    const auto lines = splitLines(bytes);
    r.line1 = lines[0];
    r.line2 = lines[1];
    r.line3 = lines[2];
    // A title of two characters or fewer keeps its CR LF.
    const QString line1 = QString::fromLatin1(lines[0]);
    r.title = line1.size() - 2 > 2 ? line1.left(line1.size() - 2) : line1;

    const ReferencePoint a = parseReferenceLine(lines[3]);
    const ReferencePoint b = parseReferenceLine(lines[4]);
    r.latitudeA = a.latitude;
    r.longitudeA = a.longitude;
    r.latitudeB = b.latitude;
    r.longitudeB = b.longitude;
    r.xA = a.x;
    r.yA = a.y;
    r.xB = b.x;
    r.yB = b.y;

    r.edges = previous;
    struct Step {
        const QString& text;
        int degreeDigits;
        double MapEdges::*edge;
    };
    const Step steps[] = {
        {b.latitude, 2, &MapEdges::top},
        {a.latitude, 2, &MapEdges::bottom},
        {b.longitude, 3, &MapEdges::right},
        {a.longitude, 3, &MapEdges::left},
    };
    for (const auto& step : steps) {
        const auto value = convertCoordinate(step.text, step.degreeDigits);
        if (!value)
            return r;
        r.edges.*step.edge = *value;
    }
    r.complete = true;

    r.labels.bottomLeft = label(a.latitude, 2) + QStringLiteral(", ") + label(a.longitude, 3);
    r.labels.topRight = label(b.latitude, 2) + QStringLiteral(", ") + label(b.longitude, 3);
    r.labels.bottomRight = label(a.latitude, 2) + QStringLiteral(", ") + label(b.longitude, 3);
    r.labels.topLeft = label(b.latitude, 2) + QStringLiteral(", ") + label(a.longitude, 3);

    MapEdges& e = r.edges;
    r.nsText = std::abs(e.top) > std::abs(e.bottom) ? QStringLiteral("N") : QStringLiteral("S");
    r.ewText = std::abs(e.right) > std::abs(e.left) ? QStringLiteral("E") : QStringLiteral("W");

    r.topLetter = letterOf(b.latitude);
    r.bottomLetter = letterOf(a.latitude);
    r.leftLetter = letterOf(a.longitude);
    r.rightLetter = letterOf(b.longitude);
    if (r.topLetter == u'S')
        e.top = -e.top;
    if (r.bottomLetter == u'S')
        e.bottom = -e.bottom;
    if (r.leftLetter == u'W')
        e.left = -e.left;
    if (r.rightLetter == u'W')
        e.right = -e.right;

    const double dLat = std::abs(e.top - e.bottom);
    const double dLon = std::abs(e.right - e.left);
    const double dY = std::abs(b.y - a.y);
    const double dX = std::abs(b.x - a.x);
    // Without a spread on every axis the reference points are the corners.
    if (dLat != 0 && dLon != 0 && dY != 0 && dX != 0) {
        e.top = e.top + b.y * dLat / dY;
        e.bottom = e.bottom - (mapHeight - a.y) * dLat / dY;
        e.left = e.left - a.x * dLon / dX;
        e.right = e.right + (mapWidth - b.x) * dLon / dX;
    }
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
    const QString lines[] = {
        c.title,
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

} // namespace map
