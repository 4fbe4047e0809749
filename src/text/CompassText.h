#pragma once
// The compass text of a course in whole degrees, in Dutch compass letters
// (N, O oost, Z zuid, W): one table of sectors, 45 degrees each and north
// from 337 to 21, with the texts each read-out shows.

#include <QString>

namespace text {

enum class CompassTexts {
    Readout,  // the navigation read-out Windr: two characters, " N" ... "NW"
    Track,    // a course derived from a track: " N ", "NO" (two), " O ", "ZO " ... "NW "
    PlayBack, // a played route record: " N " from 0 to 21, from 22 on as Readout
};

// The sector's text; a course below 0 reads as one from 337 on.
QString compassText(int courseDegrees, CompassTexts texts);

} // namespace text
