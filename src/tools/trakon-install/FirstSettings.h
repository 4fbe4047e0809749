#pragma once
// The settings record a new installation starts with: what a first drive in
// the Netherlands wants. Sound and every speech switch on, routes saved,
// automatic map search on, km/h, COM1 at 4800 baud, 8 data bits, 1 stop bit,
// cross size 3, route play speed 1, the user's own bitmaps as the map
// source, and GPS time shifted to the computer's local time.

#include "settings/SettingsRecord.h"
#include "text/Language.h"

namespace install {

using text::Language;

// hoursAfterGmt: the local time's offset from GMT in whole hours; the record
// holds it as 0..23 hours added to GPS time (so -5 is stored as 19).
settings::SettingsRecord firstSettings(Language language, int hoursAfterGmt);

} // namespace install
