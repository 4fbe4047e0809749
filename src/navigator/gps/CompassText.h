#pragma once
// The two-character compass text of the navigation read-out Windr for a
// course in whole degrees (Dutch compass letters: N, O oost, Z zuid, W).

#include <QString>

namespace gps {

// " N" for 0 to 21 and from 337 on, "NO" 22 to 66, ... "NW" 292 to 336.
// Courses below 0 read as 0.
QString compassText(int courseDegrees);

} // namespace gps
