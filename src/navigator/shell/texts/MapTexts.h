#pragma once
// The texts of the map commands: status lines and warnings, Dutch and
// English.

#include "navigator/map/BitmapFileTrouble.h"
#include "navigator/map/BmpDecoder.h"
#include "navigator/map/CornerFile.h"
#include "navigator/shell/texts/ShellTexts.h"

#include <optional>

namespace shell {

namespace status {
extern const Wording SelectBitmap;
extern const Wording ShowPlaceXY;
extern const Wording ShowPlaceLatLon;
extern const QString OutOfRange;
// A fix off the map, and no map database to find another map in.
extern const Wording OffMapNoDatabase;
} // namespace status

// The title of LAAD's file dialog.
extern const Wording LoadMapDialogTitle;
// The status line when the file of the map shown by parts was cut off or
// written to since it was loaded.
QString bitmapFileTroubleStatus(map::BitmapFileTrouble trouble, const QString& language);

// LAAD: neither a ".dbm" nor a ".des" file beside the bitmap.
MessageText noCornerFileMessage(const QString& language);
// What is wrong with a corner file, in one line that names the line of the
// file: "line 5: "529999N" has 60 minutes or more". Nothing as the fault
// means a file that could not be read.
QString cornerFaultText(const std::optional<map::CornerFault>& fault, const QString& language);
// LAAD: the corner file gives no frame; the bitmap is shown, but no
// position is placed on it.
MessageText unusableCornerFileMessage(const QString& path, const std::optional<map::CornerFault>& fault,
                                      const QString& language);
// LoadMapBitmap: the bitmap cannot be found (or read).
MessageText bitmapMissingMessage(const QString& language);
// LoadMapBitmap: the file is there but gives no picture; what is wrong
// with it, and that the previous map stays.
MessageText unusableBitmapMessage(const QString& path, const map::BmpFault& fault, const QString& language);
// XY or LaLo before a map was loaded.
MessageText loadMapFirstMessage(const QString& language);
// XY without numbers in Xtext and Ytext.
MessageText noXYMessage(const QString& language);
// LaLo without numbers in Latid and Longi.
MessageText noLatLonMessage(const QString& language);

} // namespace shell
