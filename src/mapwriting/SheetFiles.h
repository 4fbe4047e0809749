#pragma once
// A sheet on the disk: its bitmap (<name>.bmp) and its corner file
// (<name>.des, the one the map database indexes) in a host folder. Each
// file is written beside its place and renamed into it once all its bytes
// are on the disk, the bitmap first: a full disk or a crash leaves the old
// sheet or none, never a corner file without its bitmap.
//
// The navigator finds files in any case of their names, so a sheet is there
// when either file is there in any case. A sheet is never written through
// a symbolic link: a link in the place of either file is refused.

#include "mapwriting/SheetGrid.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <optional>

namespace mapwriting {

// The corner file of a sheet: title on line 1, the sheet's edges with
// their hemisphere letters. Nothing when the edges cannot be written (a
// sheet across the equator or the zero meridian, which the layout never
// gives).
std::optional<QByteArray> sheetCornerFile(const Sheet& sheet, const QString& title);

// The host path of a file of the sheet that is there already (the bitmap
// or the corner file, in any case); empty when neither is.
QString existingSheetFile(const QString& folder, const QString& name);

// Writes the sheet's two files into folder, which must exist. Refused with
// *error saying why: a sheet that is there already unless replace, a
// symbolic link in the place of a file, a failed write (then the files are
// as they were, and a new sheet's bitmap is taken away again).
bool writeSheetFiles(const QString& folder, const QString& name, const QByteArray& bitmap,
                     const QByteArray& corners, bool replace, QString* error);

// Takes the sheets of an earlier run out of folder: every file named as
// the layout names a sheet of the scale's letter (letter, then four or
// six digits, .bmp or .des, in any case) whose name is not in keep. Only
// plain files go: a symbolic link or anything else under such a name is
// left alone. The number of sheets (names) taken away; a file that cannot
// be removed is named in *error, and the rest are still tried.
int removeOtherSheets(const QString& folder, QChar letter, const QSet<QString>& keep, QString* error);

} // namespace mapwriting
