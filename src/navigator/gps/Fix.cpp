/*
 * Derives whole courses and decimal degrees from a fix's stored fields; the signed form builds on
 * the shown one.
 */
#include "navigator/gps/Fix.h"

#include "text/TextRules.h"

namespace gps {

int Fix::wholeCourse() const
{
    return int(text::roundToInteger(courseTenths.value_or(0) / 10.0));
}

double shownDegrees(const Coordinate& c)
{
    constexpr double ZeroFraction = 0.00001;
    const double fraction = c.minutes == 0 ? ZeroFraction : c.minutes / 60;
    return c.degrees + fraction;
}

double signedDegrees(const Coordinate& c)
{
    // 52 degrees 0 minutes south gives -52.00001.
    return c.hemisphere == u'S' || c.hemisphere == u'W' ? -shownDegrees(c) : shownDegrees(c);
}

} // namespace gps
