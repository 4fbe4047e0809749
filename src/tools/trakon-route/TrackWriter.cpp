/*
 * Formats track points as GPX or CSV text through a buffer shared by the base class's add
 * functions. The buffer goes to the device whenever it reaches FlushBytes. The order is begin(), a
 * point() for each point, end(), and then a last flush(), which sends the rest and tells whether a
 * write has failed.
 */
#include "TrackWriter.h"

#include <charconv>
#include <cmath>

namespace routetool {

namespace {

constexpr std::size_t FlushBytes = 1 << 20;
constexpr double MetresPerSecondPerKnot = 1852.0 / 3600.0;
constexpr int SpeedDecimals = 2;
constexpr qint64 SecondsPerDay = 86400;

// The civil date of a day count from 1970-01-01 (proleptic Gregorian).
void civilFromDays(qint64 z, qint64& y, int& m, int& d)
{
    // Counts days from 1 March of year 0, so that a leap day is the last day of its year. Day 0
    // becomes 719468: era 4, day 135080 of it, year 369, day 306, month 10 from March, which is 1
    // January 1970.
    z += 719468;
    // An era is 400 years, 146097 days; the shift for negative values makes the division round
    // down.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February end a year counted from March, so they belong to the next calendar
    // year.
    y = yoe + era * 400 + (m <= 2);
}

} // namespace

QString xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

bool TrackWriter::flush()
{
    // After a failed write nothing more is sent, but the buffer is still emptied, so memory stays
    // bounded. The failure is remembered, which lets add() ignore the result.
    if (!failed_ && !buffer_.empty() &&
        out_.write(buffer_.data(), qint64(buffer_.size())) != qint64(buffer_.size()))
        failed_ = true;
    buffer_.clear();
    return !failed_;
}

void TrackWriter::add(std::string_view text)
{
    buffer_.append(text);
    if (buffer_.size() >= FlushBytes)
        flush();
}

void TrackWriter::addNumber(double value, int decimals)
{
    char text[64];
    // Negative zero compares equal to 0 and is replaced by the positive one.
    if (value == 0)
        value = 0; // no "-0"
    const auto r = decimals < 0
                       ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                       : std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    add(std::string_view(text, r.ptr - text));
}

void TrackWriter::addInteger(qint64 value)
{
    char text[24];
    const auto r = std::to_chars(text, text + sizeof text, value);
    add(std::string_view(text, r.ptr - text));
}

void TrackWriter::addUtc(qint64 utc)
{
    // Rounds down before 1970 too: -1 gives day -1 and second 86399, 23:59:59.
    const qint64 days = utc >= 0 ? utc / SecondsPerDay : (utc - SecondsPerDay + 1) / SecondsPerDay;
    const qint64 second = utc - days * SecondsPerDay;
    qint64 year = 0;
    int month = 0, day = 0;
    civilFromDays(days, year, month, day);
    char text[32];
    const int n =
        std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ", static_cast<long long>(year),
                      month, day, int(second / 3600), int(second / 60 % 60), int(second % 60));
    add(std::string_view(text, std::size_t(n)));
}

void GpxWriter::begin()
{
    const std::string name = xmlEscaped(name_).toStdString();
    add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"trakon-route\" xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
        "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "  xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\"\n"
        "  xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
        "http://www.topografix.com/GPX/1/1/gpx.xsd\">\n"
        "<metadata><name>");
    add(name);
    add("</name></metadata>\n<trk><name>");
    add(name);
    add("</name>\n");
}

void GpxWriter::point(const TrackPoint& p)
{
    // Nothing is open before the first point, as segment_ is then -1.
    if (p.segment != segment_) {
        if (segment_ >= 0)
            add("</trkseg>\n");
        add("<trkseg>\n");
        segment_ = p.segment;
    }
    add("<trkpt lat=\"");
    addNumber(p.latitude);
    add("\" lon=\"");
    addNumber(p.longitude);
    add("\"><time>");
    addUtc(p.utc);
    add("</time><extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>");
    // 50 knots are written as 25.72.
    addNumber(p.speedKnots * MetresPerSecondPerKnot, SpeedDecimals);
    add("</gpxtpx:speed><gpxtpx:course>");
    addInteger(p.course);
    add("</gpxtpx:course></gpxtpx:TrackPointExtension></extensions></trkpt>\n");
}

void GpxWriter::end()
{
    // A log without points has opened no segment to close.
    if (segment_ >= 0)
        add("</trkseg>\n");
    add("</trk>\n</gpx>\n");
}

void CsvWriter::begin()
{
    add("block,time,latitude,longitude,speed_knots,course\n");
}

void CsvWriter::point(const TrackPoint& p)
{
    // No field needs quotes: to_chars writes a decimal point whatever the locale.
    addInteger(p.block);
    add(",");
    addUtc(p.utc);
    add(",");
    addNumber(p.latitude);
    add(",");
    addNumber(p.longitude);
    add(",");
    addInteger(p.speedKnots);
    add(",");
    addInteger(p.course);
    add("\n");
}

} // namespace routetool
