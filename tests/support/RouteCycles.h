#pragma once
// Route records of a drive for the route log's tests: the record of cycle n,
// every field of which differs from cycle to cycle.

#include "navigator/route/RouteRecord.h"

inline route::RouteRecord cycle(int n)
{
    route::RouteRecord r;
    r.kind = 'M';
    r.time = 1000000000 + n;
    r.latitudeLetter = 'N';
    r.latitude = 52 + n / 1000.0;
    r.longitudeLetter = 'E';
    r.longitude = 4 + n / 1000.0;
    r.speedKnots = n % 100;
    r.speedUnit = '1';
    r.course = n % 360;
    return r;
}
