#pragma once
// The current route record: what the route log takes of a position once it
// is placed on the map, with the fix's time, speed and course.

#include "navigator/route/RouteRecord.h"

#include <QChar>
#include <QDateTime>
#include <QString>

namespace route {

// What the current route record holds beside the position.
struct FixContext {
    QDateTime now;         // the local clock
    double speedKnots = 0; // speed over ground of the last fix
    QString speedUnit;     // the SpeedUnit setting
    int course = 0;        // whole degrees
};

// A placed position (signed decimal degrees, the hemisphere letters as the
// read-outs show them) as a route record.
RouteRecord placedRecord(double latitude, double longitude, QChar latitudeLetter, QChar longitudeLetter,
                         const FixContext& fix);

} // namespace route
