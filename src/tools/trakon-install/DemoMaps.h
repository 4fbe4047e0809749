#pragma once
// The demo map directory: real geography of the middle of the Netherlands.
// One overview of the country, one of the region, and six detail maps in
// two rows of three that overlap their neighbours, from Amsterdam and
// Utrecht in the north-west to Arnhem, Nijmegen and the German border in
// the south-east. The demo route of the GPS simulator runs across them.
//
// Each map is a 24-bit bitmap with a ".des" corner file as calibration
// writes it (corners at the bitmap's corners), some also with a ".dbm", and
// its spoken name beside it as a ".WAV".

#include "GmtGeography.h"
#include "MapRenderer.h"

#include <QString>
#include <vector>

namespace install {

struct DemoMap {
    const char* file;  // base name in the map folder: "DETAIL1"
    const char* title; // line 1 of the corner file
    const char* dutchName;
    const char* englishName;
    GeoBox box;
    int width, height;
    bool overview;
    bool withDbm; // also a ".dbm" corner file
};

const std::vector<DemoMap>& demoMaps();
// Towns drawn on the maps.
const std::vector<Town>& demoTowns();
// A box holding every demo map: the geography GMT is asked for.
GeoBox demoRegion();

// Writes the bitmap and its corner files into folder (a host path).
bool writeDemoMap(const Geography& geography, const DemoMap& map, const QString& folder, QString* error);

} // namespace install
