/*
 * Turns the bytes of a world file into a checked WorldFile, and that into tie points.
 * readWorldFile gives an error text at the first fault, so a value it returns holds six finite
 * numbers within the degree limits. cornerPoints then evaluates the two linear formulas at the
 * corners of the bitmap, whose size the caller must give.
 */
#include "WorldFile.h"

#include <QStringList>
#include <cmath>

namespace mapimport {

namespace {

constexpr int WorldFileNumbers = 6;
// A pixel of a degree or more is no map a vehicle drives on: such numbers
// are of another unit.
constexpr double LargestStepDegrees = 1;

} // namespace

std::variant<WorldFile, CalibrationError> readWorldFile(const QByteArray& bytes)
{
    const QStringList words = QString::fromLatin1(bytes).simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.size() != WorldFileNumbers)
        return CalibrationError{
            QStringLiteral("a world file holds six numbers, this one %1 words").arg(words.size())};
    double n[WorldFileNumbers];
    for (int i = 0; i < WorldFileNumbers; ++i) {
        bool ok = false;
        n[i] = words[i].toDouble(&ok);
        if (!ok || !std::isfinite(n[i]))
            return CalibrationError{QStringLiteral("line %1 of the world file, \"%2\", is not a number")
                                        .arg(i + 1)
                                        .arg(words[i])};
    }
    // The numbers are taken in file order, A, D, B, E, C, F, which must stay the member order of
    // WorldFile.
    const WorldFile w{n[0], n[1], n[2], n[3], n[4], n[5]};
    // Steps can be negative, so magnitudes count: -0.0005 passes, while a step of 2.5 is refused.
    if (std::abs(w.c) > 180 || std::abs(w.f) > 90 || std::abs(w.a) >= LargestStepDegrees ||
        std::abs(w.e) >= LargestStepDegrees || std::abs(w.b) >= LargestStepDegrees ||
        std::abs(w.d) >= LargestStepDegrees)
        return CalibrationError{QStringLiteral("the world file's numbers are not degrees of latitude and "
                                               "longitude (a map in another projection?)")};
    return w;
}

std::vector<TiePoint> cornerPoints(const WorldFile& w, QSize bitmap)
{
    // With A 0.001, B 0, C 5 and width 1600, the left border is column -0.5, longitude 4.9995, and
    // the right border column 1599.5, longitude 6.5995.
    const auto point = [&w](const char* name, double x, double y) {
        // Border pixel coordinates to the world file's pixel centres.
        const double column = x - 0.5, row = y - 0.5;
        return TiePoint{QLatin1String(name), x, y, w.f + w.d * column + w.e * row,
                        w.c + w.a * column + w.b * row};
    };
    const double width = bitmap.width(), height = bitmap.height();
    return {point("top-left corner", 0, 0), point("top-right corner", width, 0),
            point("bottom-left corner", 0, height), point("bottom-right corner", width, height)};
}

} // namespace mapimport
