#pragma once
// GPS track files from a receiver's PC software, read as lines of
// single-byte text. Two layouts: PCX5 fixed columns, and a decimal-degree
// layout for files whose name ends in lower-case "txt". A point line begins
// with "T"; headers and waypoint lines are passed over. Pure: bytes in,
// lines and points out; the caller reads the file.

#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <optional>

namespace route {

// The largest track file read: about five million points.
inline constexpr qint64 TrackFileReadLimit = 256LL * 1024 * 1024;

// The lines of a track file, one at a time, without their ends. A line
// ends at CR LF, at a lone LF or at a lone CR (files saved on other systems
// use LF only); a last line without an end is a line too. The views point
// into the text, which must outlive them.
class TrackLines {
public:
    explicit TrackLines(QByteArrayView text) : text_(text) {}
    std::optional<QByteArrayView> next();

private:
    QByteArrayView text_;
    qsizetype at_ = 0;
};

enum class TrackLayout {
    Pcx5,          // T  N5212.34567 E00412.34567 05-JAN-98 12:34:56
    DecimalDegrees // degrees with seven decimals, always north and east
};
// The decimal-degree layout for a name ending in "txt", compared
// case-sensitively (ROUTE.TXT is read as PCX5).
TrackLayout trackLayoutOf(const QString& fileName);

// A point as the read-outs show it, and where and when it lies.
struct TrackPoint {
    QString Tijds; // "hh:mm:ss"
    QString Datum; // PCX5 "05 JAN'98"; the decimal layout's date as written
    QString Latid; // degrees with decimal comma, or a placeholder when not a number
    QString Longi;
    QString NSText; // "N" or "S" ("Z" is south too); always "N" in the decimal layout
    QString EWText; // "E" or "W"; always "E" in the decimal layout
    // Degrees as read, without sign (the letters give it); 0 where the
    // field is no number (the placeholder's value).
    double latitude = 0;
    double longitude = 0;
    std::chrono::seconds timeOfDay{0}; // Tijds as a time of day
};

// The time of day of an "hh:mm:ss" text; a field that is no number counts
// by its leading number (0 for none).
std::chrono::seconds timeOfDay(const QString& hhmmss);
// The seconds from one time of day to a later one; a step back in time
// crossed midnight.
std::chrono::seconds timeOfDayStep(std::chrono::seconds from, std::chrono::seconds to);
// The point of a line; nothing for a line that is no point (it does not
// begin with "T"). Fields that are not numbers give the placeholder texts
// "00,0000000" and "000,000000" (PCX5) or "00,00000000" and "000,00000000"
// (decimal layout), placed like any other value.
std::optional<TrackPoint> readTrackPoint(QByteArrayView line, TrackLayout layout);

// Which lines are examined: every line counts, and the one that brings the
// count to the interval is examined; the count then starts again. An
// interval of 0 or 1 examines every line.
class PointInterval {
public:
    bool examine(int interval);

private:
    int count_ = 0;
};

} // namespace route
