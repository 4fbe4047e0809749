#pragma once
// From an extract to the navigator's map sheets in one run: the extract is
// read once, the sheets of each scale laid out on the sheet grid, drawn in
// parallel and written one by one (bitmap and corner file), street sheets
// into <out>/STRAAT, region sheets into <out>/REGIO: the map search takes
// the first sheet of one folder's database that holds the position, so
// each scale has its own folder, and AUTO over either indexes it.
//
// Everything that can be refused is refused before the first sheet is
// written: a region the grid cannot lay out, an extract that cannot be read
// or holds nothing to drive on, a region outside it, a path longer than
// the map database keeps, sheets already there (without force). A write
// that fails later (a full disk) stops the run; the sheets written before
// it are whole. With force, once every sheet is written, the sheets an
// earlier run left in the folders that this run did not make (another
// region's) are taken away, so that AUTO indexes only this run's sheets.
//
// An extract without coastline gets its sea from GSHHG through GMT; without
// GMT the sheets are drawn without sea, and a note says so.

#include "SheetPainter.h"

#include "mapwriting/SheetGrid.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace mapsheets {

// The two scales: sheets of 2400 x 2400 pixels between their overlaps of
// 400 pixels (a sheet is about 2800 pixels a side).
inline constexpr mapwriting::SheetScale StreetScale{5, 2400, 400, u'S'};
inline constexpr mapwriting::SheetScale RegionScale{50, 2400, 400, u'R'};
const QString StreetFolder = QStringLiteral("STRAAT");
const QString RegionFolder = QStringLiteral("REGIO");

struct SheetsOptions {
    QString extract;
    std::optional<mapwriting::GeoBox> region; // none: the extract's bounds
    QString out;                              // host folder the scales' folders go into
    QString prefix;                           // the installation whose DOS paths the database keeps
    bool street = true;
    bool regional = true;
    bool force = false;
    int jobs = 2;
    // Called from the drawing threads, one at a time, after each sheet.
    std::function<void(int done, int all)> progress;
};

struct ScaleResult {
    SheetKind kind = SheetKind::Street;
    QString folder;    // host path
    QString dosFolder; // as the navigator names it
    int sheets = 0;
    qint64 bytes = 0;
    int removed = 0; // with force: sheets of an earlier run this run did not make
};

struct SheetsResult {
    QString error; // empty when every sheet was written
    std::vector<ScaleResult> scales;
    qint64 nodes = 0;
    qint64 features = 0;
    QStringList notes; // what the user should know of a run that wrote its sheets
};

SheetsResult makeSheets(const SheetsOptions& options);

// "W,S,E,N" in decimal degrees; nothing when it is not four numbers.
std::optional<mapwriting::GeoBox> parseBox(const QString& text);

} // namespace mapsheets
