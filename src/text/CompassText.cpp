/*
 * Turns a course into compass letters by walking the lower bounds from 337 down to 0 and taking
 * the first one the course reaches; the requested kind of text only picks the column of that row.
 */
#include "text/CompassText.h"

#include <array>

namespace text {

namespace {

struct Sector {
    int from; // first whole degree of the sector
    const char16_t* readout;
    const char16_t* track;
    const char16_t* playBack;
};

// Highest sector first: a course takes the first sector it reaches.
const std::array<Sector, 9> Sectors{{
    {337, u" N", u" N ", u" N"},
    {292, u"NW", u"NW ", u"NW"},
    {247, u" W", u" W ", u" W"},
    {202, u"ZW", u"ZW ", u"ZW"},
    {157, u" Z", u" Z ", u" Z"},
    {112, u"ZO", u"ZO ", u"ZO"},
    {67, u" O", u" O ", u" O"},
    {22, u"NO", u"NO", u"NO"},
    {0, u" N", u" N ", u" N "},
}};

QString textOf(const Sector& sector, CompassTexts texts)
{
    switch (texts) {
    case CompassTexts::Readout:
        break;
    case CompassTexts::Track:
        return QString::fromUtf16(sector.track);
    case CompassTexts::PlayBack:
        return QString::fromUtf16(sector.playBack);
    }
    return QString::fromUtf16(sector.readout);
}

} // namespace

QString compassText(int courseDegrees, CompassTexts texts)
{
    // A course of 100 fails 337 down to 112 and stops at 67.
    for (const Sector& sector : Sectors)
        if (courseDegrees >= sector.from)
            return textOf(sector, texts);
    // Only a negative course gets here. It takes the first row, not the last, whose PlayBack text
    // differs.
    return textOf(Sectors.front(), texts);
}

} // namespace text
