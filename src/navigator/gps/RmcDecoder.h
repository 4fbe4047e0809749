#pragma once
// Decodes an RMC sentence into a fix. Fields are read as NMEA 0183 writes
// them (any number of decimals) and checked against what a receiver on the
// earth can say: a real time and date, latitude 0-90 and longitude 0-180
// with minutes below 60, a speed below the speed of sound, a course of
// 0-360. A field out of its range, or unreadable, makes the fix void, and
// so does the status V; a void fix keeps its time and date.

#include "navigator/gps/Fix.h"
#include "navigator/gps/RmcSentence.h"

namespace gps {

// The receiver's two-digit year: 80-99 are 1980-1999, 00-79 are 2000-2079
// (the first receivers sold date from 1980).
int fullYear(int twoDigitYear);

// A sentence that readRmc found valid, as a fix.
Fix decodeRmc(const RmcSentence& sentence);

} // namespace gps
