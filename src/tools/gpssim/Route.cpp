/*
 * Turns a list of waypoints into a timetable and tells where the drive is at a given second. The
 * constructor works out the legs once, and at() then only looks a time up in them. Leg i runs from
 * waypoint i to waypoint i + 1, so both lists are walked with one index. A waypoint's stop is
 * spent before its leg begins, and its speed holds until the next waypoint. Routes come from a
 * text file or the built-in list, and can be written back as text.
 */
#include "Route.h"

#include "navigator/route/TrackMotion.h"
#include "settings/SpeedUnit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gpssim {

namespace {

constexpr double Pi = std::numbers::pi;

double radians(double degrees)
{
    return degrees * Pi / 180;
}

} // namespace

// The initial great-circle bearing from the first point to the second, clockwise from north. From
// 0,0 to 0,1 y is positive and x is 0, which gives 90, east.
double courseDegrees(double lat1, double lon1, double lat2, double lon2)
{
    const double dLon = radians(lon2 - lon1);
    const double y = std::sin(dLon) * std::cos(radians(lat2));
    const double x = std::cos(radians(lat1)) * std::sin(radians(lat2)) -
                     std::sin(radians(lat1)) * std::cos(radians(lat2)) * std::cos(dLon);
    const double course = std::atan2(y, x) * 180 / Pi;
    // atan2 gives -180 to 180, so due west comes out as -90 and becomes 270.
    return course < 0 ? course + 360 : course;
}

// t runs along as the clock of the drive. A 5 s stop followed by 1000 m at 50 km/h (13.89 m/s)
// gives a leg that starts at 5 and lasts 72 s, so the next waypoint is reached at 77.
Route::Route(std::vector<Waypoint> waypoints) : waypoints_(std::move(waypoints))
{
    double t = 0;
    for (size_t i = 0; i + 1 < waypoints_.size(); ++i) {
        const Waypoint& a = waypoints_[i];
        const Waypoint& b = waypoints_[i + 1];
        // Added before the leg is stored, so that its start is the departure. The gap between one
        // leg's end and the next one's start is the stop that at() recognises.
        t += a.stopSeconds;
        const double metres = route::greatCircleMetres(a.latitude, a.longitude, b.latitude, b.longitude);
        // Speed 0 would divide by zero, so such a leg takes no time. parseRouteFile accepts it
        // only when the next waypoint is no distance away.
        const double seconds = a.speedKmh > 0 ? metres / (a.speedKmh / 3.6) : 0;
        metres_ += metres;
        legs_.push_back({t, seconds, courseDegrees(a.latitude, a.longitude, b.latitude, b.longitude),
                         a.speedKmh / settings::KmhPerKnot});
        t += seconds;
    }
    if (!waypoints_.empty())
        t += waypoints_.back().stopSeconds;
    duration_ = t;
}

// Times outside the drive give its first or last moment, and an empty route gives a default Fix.
Fix Route::at(double t) const
{
    Fix fix;
    if (waypoints_.empty())
        return fix;
    t = std::clamp(t, 0.0, duration_);
    // These hold when the loop passes every leg: the drive is over and stands at the last
    // waypoint, still facing along the last leg.
    const Waypoint* standing = &waypoints_.back();
    double course = legs_.empty() ? 0 : legs_.back().course;
    for (size_t i = 0; i < legs_.size(); ++i) {
        const Leg& leg = legs_[i];
        // The legs are in time order and the earlier ones are over, so a time before this start
        // falls into the stop.
        if (t < leg.start) {
            // Stopped at the waypoint before this leg, facing where it came from.
            standing = &waypoints_[i];
            course = i > 0 ? legs_[i - 1].course : leg.course;
            break;
        }
        // A leg of zero seconds can never pass this test, which keeps the division below from
        // dividing by zero.
        if (t < leg.start + leg.seconds) {
            // The share of the leg driven: 36 s into a leg of 72 s is 0.5. Latitude and longitude
            // are interpolated in a straight line, and the course stays that of the leg's
            // beginning.
            const double f = (t - leg.start) / leg.seconds;
            const Waypoint& a = waypoints_[i];
            const Waypoint& b = waypoints_[i + 1];
            fix.latitude = a.latitude + f * (b.latitude - a.latitude);
            fix.longitude = a.longitude + f * (b.longitude - a.longitude);
            fix.speedKnots = leg.knots;
            fix.courseDegrees = leg.course;
            return fix;
        }
    }
    // The speed is not set here and keeps its default of 0.
    fix.latitude = standing->latitude;
    fix.longitude = standing->longitude;
    fix.courseDegrees = course;
    return fix;
}

std::optional<std::vector<Waypoint>> parseRouteFile(const QByteArray& text, QString* error)
{
    std::vector<Waypoint> points;
    const auto fail = [&](int line, const QString& why) {
        if (error)
            *error = line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(why) : why;
        return std::nullopt;
    };
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        // Strips a CR at the end and turns tabs and runs of blanks into single spaces, so that the
        // split below yields no empty fields.
        const QByteArray line = lines[n].simplified();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3 || fields.size() > 4)
            return fail(n + 1, QStringLiteral("expected \"latitude longitude speed [stop]\""));
        // A stop left out stays 0.
        double v[4] = {0, 0, 0, 0};
        for (int i = 0; i < fields.size(); ++i) {
            bool ok = false;
            v[i] = fields[i].toDouble(&ok);
            if (!ok || !std::isfinite(v[i]))
                return fail(n + 1, QStringLiteral("\"%1\" is no number").arg(QString::fromLatin1(fields[i])));
        }
        if (std::abs(v[0]) > 90 || std::abs(v[1]) > 180)
            return fail(n + 1, QStringLiteral("the position lies outside -90..90, -180..180"));
        if (v[2] < 0 || v[3] < 0)
            return fail(n + 1, QStringLiteral("speed and stop are not negative"));
        points.push_back({v[0], v[1], v[2], v[3]});
    }
    if (points.size() < 2)
        return fail(0, QStringLiteral("a route needs two waypoints or more"));
    // The last waypoint is not tested, since no leg leaves it. The message counts waypoints, not
    // lines, because comments and blank lines were skipped.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const auto& a = points[i];
        const auto& b = points[i + 1];
        if (a.speedKmh <= 0 && route::greatCircleMetres(a.latitude, a.longitude, b.latitude, b.longitude) > 0)
            return fail(0, QStringLiteral("waypoint %1 has no speed to reach the next one").arg(i + 1));
    }
    return points;
}

// Writes what parseRouteFile reads; the heading starts with "#" and is skipped there. Six decimals
// of a degree are about 0.1 m.
QByteArray routeFileText(const std::vector<Waypoint>& waypoints)
{
    QByteArray out = "# latitude longitude speed(km/h) [stop(s)]\n";
    for (const auto& w : waypoints)
        out += QByteArray::number(w.latitude, 'f', 6) + ' ' + QByteArray::number(w.longitude, 'f', 6) + ' ' +
               QByteArray::number(w.speedKmh) + ' ' + QByteArray::number(w.stopSeconds) + '\n';
    return out;
}

// Latitude, longitude, km/h towards the next waypoint, and seconds of stop. The last speed can be
// 0 because nothing follows it.
std::vector<Waypoint> demoRoute()
{
    return {
        {52.3700, 4.8950, 30, 5},  // Amsterdam, standing at the start
        {52.3600, 4.9050, 50, 0},  // towards the ring road
        {52.3390, 4.9180, 80, 0},  // A10 at the Amstel
        {52.3180, 4.9420, 100, 0}, // A2 at Holendrecht
        {52.2830, 4.9700, 100, 0}, // Abcoude
        {52.2300, 4.9960, 100, 0}, // Vinkeveen
        {52.1750, 5.0100, 100, 0}, // Breukelen
        {52.1300, 5.0420, 100, 0}, // Maarssen
        {52.0850, 5.0500, 80, 0},  // Utrecht West
        {52.0680, 5.0600, 100, 0}, // Oudenrijn, onto the A12
        {52.0700, 5.1000, 100, 0}, //
        {52.0680, 5.1420, 100, 0}, // Lunetten
        {52.0640, 5.2000, 100, 0}, // Bunnik
        {52.0480, 5.2800, 100, 0}, // Driebergen
        {52.0440, 5.3800, 100, 0}, // Maarsbergen
        {52.0400, 5.4900, 100, 0}, // Veenendaal
        {52.0300, 5.6300, 100, 0}, // Ede
        {52.0080, 5.7500, 100, 0}, // Renkum
        {51.9960, 5.8450, 80, 0},  // Oosterbeek
        {51.9800, 5.9050, 50, 0},  // Arnhem, over the Rhine
        {51.9500, 5.8900, 80, 0},  // Arnhem South
        {51.9000, 5.8700, 80, 0},  // Elst
        {51.8600, 5.8650, 50, 0},  // over the Waal
        {51.8430, 5.8600, 0, 10},  // Nijmegen, standing at the end
    };
}

} // namespace gpssim
