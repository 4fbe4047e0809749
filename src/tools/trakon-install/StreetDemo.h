#pragma once
// The demo's street maps: street and region sheets drawn from the
// OpenStreetMap extract shipped with the programs (Liechtenstein), in
// <drive>:\KAARTEN\OSM\STRAAT and REGIO, and a drive for the simulated
// receiver along the extract's real roads, from Schaan through Vaduz and
// Triesen to Balzers, across a border between street sheets.

#include <QString>
#include <optional>

namespace install {

// The extract the installation draws its street sheets from when none is
// named: share/trakon/osm beside the programs' folder.
QString shippedExtract(const QString& programFolder);

struct StreetDemo {
    int streetSheets = 0;
    int regionSheets = 0;
    QString routeFile; // host path of the drive, in gpssim's route format
    QString startMap;  // DOS path of the street sheet the drive starts on
};

// Draws the sheets (replacing those of an earlier installation) and
// writes the drive, VADUZ.TXT beside the sheets' folders. Its first line
// names the start map: "# start map C:\KAARTEN\OSM\STRAAT\S0001.bmp".
// Nothing, with the reason in *error, when that fails.
std::optional<StreetDemo> writeStreetDemo(const QString& prefix, QChar drive, const QString& extract,
                                          QString* error);

} // namespace install
