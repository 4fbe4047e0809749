#pragma once
// Two-point calibration: from two clicked bitmap pixels and the positions
// typed for them, the coordinates of the clip's edges (column 0 and column
// width, row 0 and row height), the hemisphere letters and the corner file
// calibration writes. Pure: values in, texts out.
//
// Pixels are bitmap pixels (x to the right, y downward, the scroll offset
// included); latitudes and longitudes are magnitudes in decimal degrees.

#include "navigator/map/CornerFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>

namespace map {

struct CalibrationPoint {
    int x = 0;
    int y = 0;
    double latitude = 0;
    double longitude = 0;
};

struct CalibrationInput {
    QString title; // Mtitel, line 1 of the corner file
    CalibrationPoint first, second;
    int clipWidth = 0; // the clip the clicks were made in
    int clipHeight = 0;
};

// Why a calibration gives no corner file.
enum class CalibrationRefusal {
    SameColumnOrRow, // both clicks share an x or a y: no spread to extrapolate over
    SamePosition,    // equal typed latitudes or longitudes: a map without extent
    CannotBeWritten, // an edge would need a negative magnitude (across the equator
                     // or the zero meridian) or more degrees than the format holds
};

struct Calibration {
    MapEdges magnitudes;     // edges at columns 0 and clipWidth, rows 0 and clipHeight
    QChar ns;                // 'N' when the typed latitudes grow towards the top, else 'S'
    QChar ew;                // 'E' when the typed longitudes grow towards the right, else 'W'
    QByteArray cornerFile;   // the file text, ending CR LF CR LF
    QStringList cornerLines; // its lines, the empty last one included
    CornerLabels labels;     // TextLO, TextLB, TextRO, TextRB
};

std::variant<Calibration, CalibrationRefusal> calibrate(const CalibrationInput& input);

// The result box's lines in a language ("0" Dutch): both corners with up to
// 15 significant digits in the regional format, then the corner file's lines.
QStringList calibrationResultLines(const Calibration& calibration, const QString& language);

} // namespace map
