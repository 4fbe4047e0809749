#pragma once
// A source warped by GDAL onto a frame of WGS 84 latitude/longitude: the
// picture of a bitmap whose corner file holds that frame.
//
// How a source's bands become colours (ColourPlan): a palette band (a
// chart) keeps its palette and is resampled nearest-neighbour, so no
// colour of the chart is blended into one it does not have; a grey band,
// red/green/blue bands or any bands of numbers (an elevation grid, a
// 16-bit scene) are resampled bilinearly, numbers stretched from their
// smallest to their largest value onto 0..255. Where the source holds no
// data (its no-data value or a transparent alpha) the picture is white.

#include "GdalSource.h"

#include "navigator/map/CornerFile.h"

#include <QImage>
#include <QList>
#include <functional>
#include <variant>
#include <vector>

namespace mapimport {

struct ColourPlan {
    enum class Kind {
        Palette, // one band of colour indices with their table
        Grey,    // one band shown as grey
        Rgb,     // three bands as red, green, blue
    };
    Kind kind = Kind::Grey;
    std::vector<int> bands; // GDAL's band numbers, from 1
    int alphaBand = 0;      // 0: none
    QList<QRgb> palette;    // Palette: the source's table
    // Numbers (any data type but bytes): each band's smallest and largest
    // value, stretched onto 0..255.
    bool stretched = false;
    std::vector<std::pair<double, double>> ranges;
    QString note; // a choice the user should know about
};

// The plan for a source; bands (GDAL's numbers) chooses one grey or three
// red/green/blue bands, empty: from the bands' colour interpretation.
std::variant<ColourPlan, QString> planColours(const GdalSource& source, const std::vector<int>& bands);

// Warps the source onto the frame (its edges, signed degrees) at the given
// size. The picture is Format_Indexed8 for a palette or grey, else
// Format_RGB888. progress gets the rows done so far. An error (a source
// that fails to read, a truncated file) gives its message instead.
std::variant<QImage, QString> warpOnto(const GdalSource& source, const ColourPlan& plan,
                                       const map::MapEdges& frame, QSize size,
                                       const std::function<void(int rows)>& progress = {});

} // namespace mapimport
