#pragma once
// Course and speed derived from successive positions, for track points
// that carry no course or speed of their own. TrackCourse measures in map
// pixels (rows grow toward the south); TrackSpeed in metres on the earth
// between the points' latitudes and longitudes, so that the speed shown is
// the real one whatever the map's scale.

#include "settings/SpeedUnit.h"

#include <QString>
#include <chrono>
#include <optional>

namespace route {

// Metres along the earth between two positions (signed decimal degrees).
double greatCircleMetres(double latitude1, double longitude1, double latitude2, double longitude2);

struct TrackCourse {
    int degrees = 0; // CurrentCourse: 0 when the step has no north or south part
    QString Koers;   // three digits
    QString Windr;   // the compass text of a derived course (CompassTexts::Track)
};

struct TrackSpeed {
    QString Speed;                // three digits in the unit of Smode; "000" above 999
    std::optional<QString> Smode; // the unit word; none when the read-out keeps its text
};

// The previous point of the track, kept from one point to the next.
class TrackMotion {
public:
    // TrackCourse: the course from the previous marker pixel (0, 0 at the
    // first call) to this one, in whole degrees.
    TrackCourse course(int markerX, int markerY);
    // The pixels of the last step, rounded to whole (halves to even).
    int stepPixels() const { return stepPixels_; }

    // TrackSpeed: the speed from the previous point to this one at its time
    // of day; a step back in time crossed midnight. The first point, and a
    // point in the same second as the one before, shows "000" (the same
    // second keeps the unit word).
    TrackSpeed speed(std::chrono::seconds timeOfDay, double latitude, double longitude,
                     settings::SpeedUnit unit);

private:
    int previousX_ = 0;
    int previousY_ = 0;
    int stepPixels_ = 0;
    struct Point {
        std::chrono::seconds timeOfDay;
        double latitude;
        double longitude;
    };
    std::optional<Point> previous_;
};

} // namespace route
