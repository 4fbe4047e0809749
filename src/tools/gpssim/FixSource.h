#pragma once
// What the simulated receiver sends for each fix: the sentences of a route
// driven at a time step, or the reporting cycles of a recorded log.

#include "NmeaSentences.h"
#include "Route.h"

#include <QByteArray>
#include <QDateTime>
#include <optional>
#include <vector>

namespace gpssim {

// The bytes of fix number k (from 0), or nothing when there are no more.
class FixSource {
public:
    virtual ~FixSource() = default;
    virtual std::optional<QByteArray> fix(long long k) = 0;
};

// A route driven from its start: fix k is the position routeStep * k
// seconds into the route, timed start plus as much; $GPGGA and $GPGSA
// before $GPRMC on request. A looped route starts again at its end; else
// the last fix is the one at or just past the end, shown at the end.
class RouteSource : public FixSource {
public:
    RouteSource(Route route, QDateTime start, double routeStep, bool loop, bool gga, bool gsa,
                SentenceStyle style);
    std::optional<QByteArray> fix(long long k) override;

private:
    Route route_;
    QDateTime start_;
    double step_;
    bool loop_, gga_, gsa_;
    SentenceStyle style_;
};

// A log's reporting cycles (logCycles), one a fix, again from the first
// when looped.
class LogSource : public FixSource {
public:
    LogSource(std::vector<QByteArray> cycles, bool loop);
    std::optional<QByteArray> fix(long long k) override;

private:
    std::vector<QByteArray> cycles_;
    bool loop_;
};

} // namespace gpssim
