#pragma once
// The compass text of the navigation read-out Windr.

#include "text/CompassText.h"

namespace gps {

// " N" for 0 to 21 and from 337 on, "NO" 22 to 66, ... "NW" 292 to 336.
inline QString compassText(int courseDegrees)
{
    return text::compassText(courseDegrees, text::CompassTexts::Readout);
}

} // namespace gps
