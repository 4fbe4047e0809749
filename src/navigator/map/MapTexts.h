#pragma once
// The texts of the map commands: status lines and warnings, Dutch and
// English.

#include "navigator/shell/ShellTexts.h"

namespace map {

namespace status {
extern const shell::Wording SelectBitmap;
extern const shell::Wording ShowPlaceXY;
extern const shell::Wording ShowPlaceLatLon;
extern const QString OutOfRange;
} // namespace status

// LAAD: neither a ".dbm" nor a ".des" file beside the bitmap.
shell::MessageText noCornerFileMessage(const QString& language);
// LoadMapBitmap: the bitmap cannot be found (or read).
shell::MessageText bitmapMissingMessage(const QString& language);
// XY or LaLo before a map was loaded.
shell::MessageText loadMapFirstMessage(const QString& language);
// XY without numbers in Xtext and Ytext.
shell::MessageText noXYMessage(const QString& language);
// LaLo without numbers in Latid and Longi.
shell::MessageText noLatLonMessage(const QString& language);

} // namespace map
