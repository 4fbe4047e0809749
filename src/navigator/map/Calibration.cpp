/*
 * Extrapolates two clicked pixels and their typed coordinates linearly to the edges of the clip
 * and turns the result into corner file text. calibrate refuses points it cannot extrapolate from,
 * has writeCornerFile spell the edges, and reads that text back for the labels.
 * calibrationResultLines then formats a finished Calibration for display, with both corners ahead
 * of the file's own lines.
 */
#include "navigator/map/Calibration.h"

#include "text/TextRules.h"
#include "text/Wording.h"

namespace map {

using namespace Qt::StringLiterals;

std::variant<Calibration, CalibrationRefusal> calibrate(const CalibrationInput& in)
{
    const CalibrationPoint& p1 = in.first;
    const CalibrationPoint& p2 = in.second;
    if (p1.x == p2.x || p1.y == p2.y)
        return CalibrationRefusal::SameColumnOrRow;
    if (p1.latitude == p2.latitude || p1.longitude == p2.longitude)
        return CalibrationRefusal::SamePosition;

    // The refusals above keep dx and dy from being zero, so the divisions below are defined.
    // Either may be negative: swapping the points flips both differences and leaves their ratio as
    // it was.
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double dLon = p2.longitude - p1.longitude;
    const double dLat = p2.latitude - p1.latitude;
    Calibration c;
    // Longitude 5 at x 100 and 6 at x 300 in a clip 640 wide give 5 - 100 / 200 = 4.5 on the left
    // and 6 + 340 / 200 = 7.7 on the right.
    c.magnitudes.left = p1.longitude - dLon * p1.x / dx;
    c.magnitudes.right = p2.longitude + dLon * (in.clipWidth - p2.x) / dx;
    c.magnitudes.top = p1.latitude - dLat * p1.y / dy;
    c.magnitudes.bottom = p2.latitude + dLat * (in.clipHeight - p2.y) / dy;
    // Magnitudes that grow upwards are northern, growing to the right eastern.
    c.ns = (dLat < 0) == (dy > 0) ? u'N' : u'S';
    c.ew = (dLon > 0) == (dx > 0) ? u'E' : u'W';

    const std::optional<QByteArray> file =
        writeCornerFile({in.title, c.magnitudes, c.ns, c.ew, in.clipWidth, in.clipHeight});
    if (!file)
        return CalibrationRefusal::CannotBeWritten;
    c.cornerFile = *file;
    // Six lines, each ended by CR LF, split into seven pieces.
    c.cornerLines = QString::fromLatin1(*file).split(u"\r\n"_s);
    c.cornerLines.removeLast(); // the split's piece after the last line end
    // The labels are those the loader shows for this file.
    c.labels = readCornerFile(*file, in.clipWidth, in.clipHeight).labels;
    return c;
}

QStringList calibrationResultLines(const Calibration& c, const QString& language)
{
    const QString ns(c.ns);
    const QString ew(c.ew);
    const auto number = [](double v) { return text::formatNumber(v); };
    const MapEdges& m = c.magnitudes;
    QStringList lines;
    if (text::isDutch(language)) {
        lines = {u"COORDINATEN:"_s,
                 u""_s,
                 u"Links-onder:     "_s + ns + number(m.bottom) + u"  "_s + ew + number(m.left),
                 u"Rechts-boven: "_s + ns + number(m.top) + u"  "_s + ew + number(m.right),
                 u""_s,
                 u"KAART-DATA:"_s,
                 u""_s};
    } else {
        lines = {u"COORDINATES:"_s,
                 u""_s,
                 u"Left-under:   "_s + ns + number(m.bottom) + u"  "_s + ew + number(m.left),
                 u"Right-top: "_s + ns + number(m.top) + u"  "_s + ew + number(m.right),
                 u""_s,
                 u"MAP-DATA:"_s,
                 u""_s};
    }
    return lines + c.cornerLines;
}

} // namespace map
