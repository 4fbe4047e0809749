/*
 * Turns a course into its compass text by searching a table of sector starts.
 */
#include "navigator/gps/CompassText.h"

#include <array>

namespace gps {

namespace {

struct Sector {
    int from; // first whole degree of the sector
    const char16_t* text;
};

// Starts must fall, since the first one not above the course wins: 300 passes 337 and stops at
// 292, NW.
const std::array<Sector, 9> Sectors{{
    {337, u" N"},
    {292, u"NW"},
    {247, u" W"},
    {202, u"ZW"},
    {157, u" Z"},
    {112, u"ZO"},
    {67, u" O"},
    {22, u"NO"},
    {0, u" N"},
}};

} // namespace

QString compassText(int courseDegrees)
{
    for (const Sector& sector : Sectors)
        if (courseDegrees >= sector.from)
            return QString::fromUtf16(sector.text);
    return QString::fromUtf16(Sectors.back().text);
}

} // namespace gps
