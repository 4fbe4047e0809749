#pragma once
// A route for the simulated receiver: waypoints with the speed to drive to
// the next one and an optional stop at the waypoint first. The vehicle moves
// along the straight line between waypoints (short legs, so the line on the
// map and the great circle agree), at the leg's speed.
//
// Route file: one waypoint a line, "latitude longitude speed [stop]":
// decimal degrees (north and east positive, decimal point), the speed in
// km/h towards the next waypoint, the stop in seconds before leaving this
// waypoint. Blank lines and lines starting with "#" are skipped.

#include "NmeaSentences.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace gpssim {

struct Waypoint {
    double latitude = 0, longitude = 0;
    double speedKmh = 0;    // towards the next waypoint
    double stopSeconds = 0; // standing still here before leaving
};

class Route {
public:
    explicit Route(std::vector<Waypoint> waypoints);

    const std::vector<Waypoint>& waypoints() const { return waypoints_; }
    // Metres along the legs.
    double lengthMetres() const { return metres_; }
    // Seconds from the start to the arrival at the last waypoint.
    double duration() const { return duration_; }

    // Position, speed and course at t seconds after the start (t is held
    // within 0 .. duration). The fix's time is left to the caller.
    Fix at(double t) const;

private:
    struct Leg {
        double start;   // seconds from the start when the leg begins (after the stop)
        double seconds; // driving time
        double course;  // degrees
        double knots;
    };
    std::vector<Waypoint> waypoints_;
    std::vector<Leg> legs_;
    double duration_ = 0;
    double metres_ = 0;
};

// Waypoints of a route file; nothing, with the line and the reason in
// error, when a line cannot be read or fewer than two waypoints remain, or
// a leg that must be driven has no speed.
std::optional<std::vector<Waypoint>> parseRouteFile(const QByteArray& text, QString* error);
// The route file text of waypoints (what parseRouteFile reads).
QByteArray routeFileText(const std::vector<Waypoint>& waypoints);

// Initial course in degrees from a to b, on a sphere (distances are the
// navigator's route::greatCircleMetres).
double courseDegrees(double lat1, double lon1, double lat2, double lon2);

// Amsterdam to Nijmegen by the motorways through Utrecht and Arnhem: it
// crosses the demo maps of the installation.
std::vector<Waypoint> demoRoute();

} // namespace gpssim
