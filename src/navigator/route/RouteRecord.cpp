#include "navigator/route/RouteRecord.h"

#include <QtEndian>
#include <bit>
#include <cmath>
#include <cstring>

namespace route {

namespace {

// Field offsets of the record on disk.
constexpr int KindAt = 0;
constexpr int TimeAt = 1;
constexpr int LatitudeLetterAt = 9;
constexpr int LatitudeAt = 10;
constexpr int LongitudeLetterAt = 18;
constexpr int LongitudeAt = 19;
constexpr int SpeedAt = 27;
constexpr int SpeedUnitAt = 31;
constexpr int Reserved1At = 32;
constexpr int CourseAt = 36;
constexpr int Reserved2At = 40;

// About 3000 years each way of 1995, far inside what QDateTime counts.
constexpr double LatestRecordSeconds = 1e11;
const QDateTime Epoch1995(QDate(1995, 1, 1), QTime(0, 0), Qt::UTC); // counted on the wall clock

void putDouble(char* bytes, double value)
{
    qToLittleEndian(std::bit_cast<quint64>(value), bytes);
}

double getDouble(const char* bytes)
{
    return std::bit_cast<double>(qFromLittleEndian<quint64>(bytes));
}

void putInt(char* bytes, std::int32_t value)
{
    qToLittleEndian(value, bytes);
}

std::int32_t getInt(const char* bytes)
{
    return qFromLittleEndian<qint32>(bytes);
}

} // namespace

QByteArray encodeRouteRecord(const RouteRecord& r)
{
    QByteArray bytes(RouteRecordSize, '\0');
    char* b = bytes.data();
    b[KindAt] = r.kind;
    putDouble(b + TimeAt, r.time);
    b[LatitudeLetterAt] = r.latitudeLetter;
    putDouble(b + LatitudeAt, r.latitude);
    b[LongitudeLetterAt] = r.longitudeLetter;
    putDouble(b + LongitudeAt, r.longitude);
    putInt(b + SpeedAt, r.speedKnots);
    b[SpeedUnitAt] = r.speedUnit;
    putInt(b + Reserved1At, r.reserved1);
    putInt(b + CourseAt, r.course);
    for (std::size_t i = 0; i < r.reserved2.size(); ++i)
        putInt(b + Reserved2At + 4 * int(i), r.reserved2[i]);
    return bytes;
}

std::optional<RouteRecord> decodeRouteRecord(const QByteArray& bytes)
{
    if (bytes.size() < RouteRecordSize)
        return std::nullopt;
    const char* b = bytes.constData();
    RouteRecord r;
    r.kind = b[KindAt];
    r.time = getDouble(b + TimeAt);
    r.latitudeLetter = b[LatitudeLetterAt];
    r.latitude = getDouble(b + LatitudeAt);
    r.longitudeLetter = b[LongitudeLetterAt];
    r.longitude = getDouble(b + LongitudeAt);
    r.speedKnots = getInt(b + SpeedAt);
    r.speedUnit = b[SpeedUnitAt];
    r.reserved1 = getInt(b + Reserved1At);
    r.course = getInt(b + CourseAt);
    for (std::size_t i = 0; i < r.reserved2.size(); ++i)
        r.reserved2[i] = getInt(b + Reserved2At + 4 * int(i));
    return r;
}

double secondsSince1995(const QDateTime& localTime)
{
    // Counted on the wall clock, as the local clock shows it: a summer-time
    // change does not move the count.
    const QDateTime wall(localTime.date(), localTime.time(), Qt::UTC);
    return double(Epoch1995.secsTo(wall));
}

QDateTime timeOfRecord(double seconds)
{
    // A damaged log may hold any double here; not a number or thousands of
    // years away is no moment of a drive, and no whole number of seconds.
    if (!(std::abs(seconds) < LatestRecordSeconds))
        return {};
    const QDateTime wall = Epoch1995.addSecs(qint64(seconds));
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
}

} // namespace route
