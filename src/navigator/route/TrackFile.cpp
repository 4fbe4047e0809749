/*
 * Cuts the bytes of a track file into lines and reads a point from each line that begins with "T",
 * by fixed column positions in the layout chosen from the file's name. A point carries the texts
 * for the read-outs together with the numbers taken from the same columns. A damaged field does
 * not reject the line; it falls back to a placeholder or to 0. Between calls only the position in
 * the text and the interval count are kept.
 */
#include "navigator/route/TrackFile.h"

#include "text/TextRules.h"

#include <algorithm>

namespace route {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr double MinuteMillionths = 6000000; // minutes with five decimals, as a whole number, per degree

// Characters start .. start+length-1 of the line, counted from 1.
QString columns(QByteArrayView line, int start, int length)
{
    // Both ends are clamped because sliced needs a range inside the line; a column past the end of
    // a short line gives an empty text. start must be at least 1.
    const qsizetype from = std::min<qsizetype>(start - 1, line.size());
    return QString::fromLatin1(line.sliced(from, std::min<qsizetype>(length, line.size() - from)));
}

// Degrees from whole degrees and the minutes with their five decimals; the
// minutes as one whole number ("1234567" for 12.34567').
std::optional<double> pcxDegrees(QByteArrayView line, int degreesAt, int degreesWidth, int minutesAt)
{
    // The decimal point at minutesAt + 2 is skipped. For 52 degrees and 12.34567 minutes the
    // result is 52 + 1234567 / 6000000, about 52.20576. Only the minutes decide whether there is a
    // value at all.
    const QString minutes = columns(line, minutesAt, 2) + columns(line, minutesAt + 3, 5);
    if (!text::isNumber(minutes))
        return std::nullopt;
    return text::leadingNumber(columns(line, degreesAt, degreesWidth)) +
           *text::toNumber(minutes) / MinuteMillionths;
}

TrackPoint pcxPoint(QByteArrayView line)
{
    TrackPoint p;
    p.Tijds = columns(line, 39, 2) + u':' + columns(line, 42, 2) + u':' + columns(line, 45, 2);
    p.Datum = columns(line, 29, 2) + u' ' + columns(line, 32, 3) + u'\'' + columns(line, 36, 2);
    p.NSText = columns(line, 4, 1);
    p.EWText = columns(line, 16, 1);
    const std::optional<double> latitude = pcxDegrees(line, 5, 2, 7);
    const std::optional<double> longitude = pcxDegrees(line, 17, 3, 20);
    p.Latid = latitude ? text::formatNumber(*latitude) : QStringLiteral("00,0000000");
    p.Longi = longitude ? text::formatNumber(*longitude) : QStringLiteral("000,000000");
    p.latitude = latitude.value_or(0);
    p.longitude = longitude.value_or(0);
    p.timeOfDay = timeOfDay(p.Tijds);
    return p;
}

TrackPoint decimalPoint(QByteArrayView line)
{
    TrackPoint p;
    p.Tijds = columns(line, 45, 8);
    p.Datum = columns(line, 34, 10);
    p.Latid = columns(line, 7, 2) + u',' + columns(line, 10, 7);
    p.Longi = columns(line, 20, 2) + u',' + columns(line, 23, 7);
    // The placeholder goes in before the conversion below, so that the text shown and the number
    // come from the same value.
    if (!text::isNumber(p.Latid))
        p.Latid = QStringLiteral("00,00000000");
    if (!text::isNumber(p.Longi))
        p.Longi = QStringLiteral("000,00000000");
    p.NSText = QStringLiteral("N");
    p.EWText = QStringLiteral("E");
    p.latitude = text::toNumber(p.Latid).value_or(0);
    p.longitude = text::toNumber(p.Longi).value_or(0);
    p.timeOfDay = timeOfDay(p.Tijds);
    return p;
}

} // namespace

std::chrono::seconds timeOfDay(const QString& hhmmss)
{
    // The fields start at characters 1, 4 and 7: "12:34:56" gives 43200 + 2040 + 56 = 45296
    // seconds.
    const auto field = [&](int start) { return qint64(text::leadingNumber(text::mid(hhmmss, start, 2))); };
    return std::chrono::seconds(3600 * field(1) + 60 * field(4) + field(7));
}

std::chrono::seconds timeOfDayStep(std::chrono::seconds from, std::chrono::seconds to)
{
    constexpr std::chrono::seconds Day{86400};
    const std::chrono::seconds step = to - from;
    // From 23:59:50 to 00:00:05 the difference is 5 - 86390 = -86385, and the added day makes it
    // 15. Equal times stay 0.
    return step < std::chrono::seconds(0) ? step + Day : step;
}

std::optional<QByteArrayView> TrackLines::next()
{
    if (at_ >= text_.size())
        return std::nullopt;
    const qsizetype start = at_;
    qsizetype end = start;
    while (end < text_.size() && text_[end] != CR && text_[end] != LF)
        ++end;
    at_ = end;
    if (at_ < text_.size() && text_[at_] == CR)
        ++at_;
    // The LF of a CR LF pair is taken here too; left behind, it would come back as an extra blank
    // line.
    if (at_ < text_.size() && text_[at_] == LF && (at_ == end || text_[end] == CR))
        ++at_;
    // A blank line gives an empty view, which is not the end of the text.
    return text_.sliced(start, end - start);
}

TrackLayout trackLayoutOf(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral("txt")) ? TrackLayout::DecimalDegrees : TrackLayout::Pcx5;
}

std::optional<TrackPoint> readTrackPoint(QByteArrayView line, TrackLayout layout)
{
    if (line.isEmpty() || line[0] != 'T')
        return std::nullopt;
    return layout == TrackLayout::Pcx5 ? pcxPoint(line) : decimalPoint(line);
}

bool PointInterval::examine(int interval)
{
    // The interval may change between calls: with the count at 4, a drop from 10 to 3 examines the
    // very next line.
    if (++count_ < interval)
        return false;
    count_ = 0;
    return true;
}

} // namespace route
