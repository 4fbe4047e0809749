/*
 * Keeps the tables of demo maps and towns, and turns a table entry into a bitmap and one or two
 * corner files with the same base name. writeDemoMap draws the picture from geography its caller
 * has loaded, encodes it in memory, saves it, and then makes the corner text from the same box and
 * pixel size, so picture and calibration agree. demoRegion joins the boxes of the table, so that
 * one load of geography can serve every map. The first failure ends writeDemoMap, and files saved
 * before it stay in the folder.
 */
#include "DemoMaps.h"

#include "navigator/map/CornerFile.h"
#include "platform/files/WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

namespace install {

namespace {

// Detail maps: columns 0.70 degrees of longitude wide overlapping by 0.10,
// rows 0.32 degrees of latitude high overlapping by 0.04 (about 7 and 4 km),
// 4:3 like their bitmaps so that a pixel is about as wide as it is high.
constexpr double West0 = 4.70, West1 = 5.30, West2 = 5.90, Columns = 0.70;
// Together the six detail boxes span 4.70 to 6.60 east (5.90 + 0.70) and 51.80 to 52.40 north
// (52.08 + 0.32). The overlap follows from the starts and the sizes: the south row ends at 51.80 +
// 0.32 = 52.12, which is 0.04 past NorthRow. Moving a start or changing a size alone therefore
// changes the overlap or opens a gap.
constexpr double SouthRow = 51.80, NorthRow = 52.08, Rows = 0.32;

// Boxes are given as west, east, south, north. Pixel sizes differ on purpose-free grounds of area:
// DETAIL1 and DETAIL6 are both 0.70 degrees wide, but 8000 against 800 pixels makes the first ten
// times finer. The order of the entries counts, because the installer pairs spoken names with maps
// by index, and the table may not be empty, because demoRegion starts from its first entry.
const std::vector<DemoMap> Maps = {
    {"DETAIL1",
     "Amsterdam Utrecht",
     "Amsterdam en Utrecht",
     "Amsterdam and Utrecht",
     {West0, West0 + Columns, NorthRow, NorthRow + Rows},
     8000,
     6000,
     false,
     true},
    {"DETAIL2",
     "Amersfoort",
     "Amersfoort en de Veluwe",
     "Amersfoort and the Veluwe",
     {West1, West1 + Columns, NorthRow, NorthRow + Rows},
     1600,
     1200,
     false,
     false},
    {"DETAIL3",
     "Apeldoorn",
     "Apeldoorn en Zutphen",
     "Apeldoorn and Zutphen",
     {West2, West2 + Columns, NorthRow, NorthRow + Rows},
     1024,
     768,
     false,
     false},
    {"DETAIL4",
     "Rivierenland",
     "Rivierenland",
     "The river land",
     {West0, West0 + Columns, SouthRow, SouthRow + Rows},
     2048,
     1536,
     false,
     false},
    {"DETAIL5",
     "Arnhem Nijmegen",
     "Arnhem en Nijmegen",
     "Arnhem and Nijmegen",
     {West1, West1 + Columns, SouthRow, SouthRow + Rows},
     1280,
     960,
     false,
     true},
    {"DETAIL6",
     "Achterhoek",
     "De Achterhoek",
     "The Achterhoek",
     {West2, West2 + Columns, SouthRow, SouthRow + Rows},
     800,
     600,
     false,
     false},
    {"OVERZICH",
     "Nederland",
     "Nederland",
     "The Netherlands",
     {2.05, 8.55, 50.70, 53.70},
     640,
     480,
     true,
     true},
    {"REGIO",
     "Midden-Nederland",
     "Midden Nederland",
     "The middle of the Netherlands",
     {4.60, 6.70, 51.62, 52.58},
     1024,
     768,
     false,
     false},
};

// Latitude comes before longitude here, the reverse of the points in a GeoLine. Each map is drawn
// with the whole list, so it also holds towns outside a given box: Middelburg at 3.611 east lies
// west of all six detail maps.
const std::vector<Town> Towns = {
    {"Amsterdam", 52.373, 4.892, true},        {"Utrecht", 52.091, 5.122, true},
    {"Amersfoort", 52.156, 5.388, true},       {"Arnhem", 51.985, 5.899, true},
    {"Nijmegen", 51.843, 5.858, true},         {"Apeldoorn", 52.211, 5.970, true},
    {"Hilversum", 52.223, 5.176, false},       {"Ede", 52.040, 5.665, false},
    {"Veenendaal", 52.028, 5.559, false},      {"Zeist", 52.090, 5.233, false},
    {"Almere", 52.371, 5.222, true},           {"Harderwijk", 52.342, 5.621, false},
    {"Culemborg", 51.955, 5.227, false},       {"Tiel", 51.887, 5.429, false},
    {"Wageningen", 51.969, 5.665, false},      {"Doetinchem", 51.965, 6.289, false},
    {"Zutphen", 52.139, 6.196, false},         {"Deventer", 52.255, 6.163, false},
    {"Emmerich", 51.835, 6.245, false},        {"Kleve", 51.789, 6.138, false},
    {"Rotterdam", 51.922, 4.479, true},        {"Den Haag", 52.078, 4.288, true},
    {"Haarlem", 52.387, 4.646, true},          {"Gouda", 52.017, 4.708, false},
    {"Lelystad", 52.518, 5.471, true},         {"Zwolle", 52.516, 6.083, true},
    {"Groningen", 53.219, 6.567, true},        {"Leeuwarden", 53.201, 5.799, true},
    {"Eindhoven", 51.441, 5.470, true},        {"Maastricht", 50.851, 5.691, true},
    {"Enschede", 52.221, 6.894, true},         {"Breda", 51.589, 4.776, true},
    {"Middelburg", 51.499, 3.611, true},       {"Den Helder", 52.959, 4.760, true},
    {"'s-Hertogenbosch", 51.697, 5.304, true}, {"Vianen", 51.991, 5.092, false},
    {"Woerden", 52.085, 4.883, false},         {"Breukelen", 52.171, 5.001, false},
    {"Barneveld", 52.140, 5.585, false},       {"Rhenen", 51.959, 5.568, false},
    {"Amstelveen", 52.303, 4.864, false},      {"Diemen", 52.339, 4.963, false},
    {"Weesp", 52.307, 5.042, false},           {"Bussum", 52.274, 5.161, false},
    {"Huizen", 52.299, 5.242, false},          {"Baarn", 52.212, 5.287, false},
    {"Soest", 52.174, 5.292, false},           {"Leusden", 52.133, 5.431, false},
    {"Maarssen", 52.136, 5.040, false},        {"Abcoude", 52.272, 4.970, false},
    {"Mijdrecht", 52.207, 4.862, false},       {"Nieuwegein", 52.029, 5.081, false},
    {"IJsselstein", 52.020, 5.043, false},     {"Houten", 52.028, 5.168, false},
    {"Bunnik", 52.067, 5.198, false},          {"Driebergen", 52.052, 5.281, false},
    {"Doorn", 52.033, 5.346, false},           {"Wijk bij Duurstede", 51.974, 5.344, false},
    {"Oosterbeek", 51.987, 5.846, false},      {"Velp", 51.995, 5.975, false},
    {"Zevenaar", 51.930, 6.071, false},        {"Elst", 51.919, 5.848, false},
    {"Huissen", 51.936, 5.939, false},         {"Wijchen", 51.809, 5.725, false},
    {"Nunspeet", 52.376, 5.786, false},        {"Epe", 52.347, 5.984, false},
    {"Dieren", 52.052, 6.101, false},          {"Lochem", 52.159, 6.412, false},
    {"Ermelo", 52.299, 5.621, false},          {"Putten", 52.259, 5.606, false},
    {"Nijkerk", 52.220, 5.487, false},         {"Voorthuizen", 52.186, 5.607, false},
};

// Adds the path to the reason of a failed write and returns false, so a caller can pass the result
// straight on. error is written without a check and must point to a string.
bool save(const QString& path, const QByteArray& bytes, QString* error)
{
    QString reason;
    if (platform::writeWholeFile(path, bytes, &reason))
        return true;
    *error = QStringLiteral("cannot write %1: %2").arg(path, reason);
    return false;
}

} // namespace

const std::vector<DemoMap>& demoMaps()
{
    return Maps;
}

const std::vector<Town>& demoTowns()
{
    return Towns;
}

GeoBox demoRegion()
{
    // Starts from a real box, because the zeros of a default GeoBox would win the minimum for west
    // and south and stretch the region to 0 degrees. With the present table the result is 2.05 to
    // 8.55 east and 50.70 to 53.70 north, the box of OVERZICH, which holds all the others.
    GeoBox all = Maps.front().box;
    for (const auto& m : Maps) {
        all.west = std::min(all.west, m.box.west);
        all.east = std::max(all.east, m.box.east);
        all.south = std::min(all.south, m.box.south);
        all.north = std::max(all.north, m.box.north);
    }
    return all;
}

bool writeDemoMap(const Geography& geography, const DemoMap& map, const QString& folder, QString* error)
{
    // The path without an extension; each file adds its own, which keeps the bitmap and its corner
    // files side by side under one name.
    const QString base = QDir(folder).filePath(QLatin1String(map.file));
    // RGB888 has no alpha channel and three bytes a pixel. The largest map takes 8000 x 6000 x 3 =
    // 144,000,000 bytes as an image, and about as much again once encoded below.
    const QImage image =
        renderMap(geography, Towns,
                  {QString::fromUtf8(map.title), map.box, map.width, map.height, map.overview})
            .convertToFormat(QImage::Format_RGB888);
    // Encoding goes to memory first, so a failure of the encoder leaves no partly written bitmap
    // in the folder.
    QByteArray bitmap;
    QBuffer encoded(&bitmap);
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, "BMP");
    if (!writer.write(image)) {
        *error = QStringLiteral("cannot encode %1.bmp: %2").arg(base, writer.errorString());
        return false;
    }
    if (!save(base + QStringLiteral(".bmp"), bitmap, error))
        return false;
    // The corners go in as north, south, west, east, another order than GeoBox has. The letters N
    // and E are fixed because every box in the table lies north of the equator and east of
    // Greenwich; a box elsewhere would need them chosen by sign. The parameter map does not hide
    // the namespace map, since a name before "::" is looked up among namespaces and types only.
    const map::CornerFileContent corners{QString::fromUtf8(map.title),
                                         {map.box.north, map.box.south, map.box.west, map.box.east},
                                         u'N',
                                         u'E',
                                         map.width,
                                         map.height};
    const auto text = map::writeCornerFile(corners);
    if (!text) {
        *error = QStringLiteral("the corners of %1 cannot be written").arg(QLatin1String(map.file));
        return false;
    }
    if (!save(base + QStringLiteral(".des"), *text, error))
        return false;
    // Without withDbm the left side is already true and nothing more is written. With it the same
    // text is saved a second time, and that save decides the result.
    return !map.withDbm || save(base + QStringLiteral(".dbm"), *text, error);
}

} // namespace install
