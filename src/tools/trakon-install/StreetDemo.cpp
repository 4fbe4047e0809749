/*
 * Draws street and region sheets from an OpenStreetMap extract, then writes a drive along that
 * extract's roads as a text file. writeStreetDemo works in stages: makeSheets draws the bitmaps,
 * the extract is read again to find the route, the sheet holding the first route point becomes the
 * start map, and the route is written beside the sheet folders. A stage that fails puts its reason
 * in *error and ends the function with nothing returned, and sheets drawn before that are not
 * removed here.
 */
#include "StreetDemo.h"

#include "tools/trakon-mapsheets/ExtractReader.h"
#include "tools/trakon-mapsheets/MapSheets.h"
#include "tools/trakon-mapsheets/RoadRoute.h"

#include "platform/files/DosFileSystem.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <thread>

namespace install {

namespace {

// The drive: Schaan's main street to Balzers, about 15 km through Vaduz.
constexpr double FromLatitude = 47.1655, FromLongitude = 9.5085;
constexpr double ToLatitude = 47.0665, ToLongitude = 9.5030;
constexpr int StandAtStart = 5, StandAtEnd = 10;

} // namespace

QString shippedExtract(const QString& programFolder)
{
    return QDir(programFolder)
        .filePath(QStringLiteral("../share/trakon/osm/liechtenstein-2013-08-03.osm.pbf"));
}

std::optional<StreetDemo> writeStreetDemo(const QString& prefix, QChar drive, const QString& extract,
                                          QString* error)
{
    // The sheets and the route file share this folder: drive C gives drive_c/KAARTEN/OSM under the
    // prefix.
    const QString out = QDir(prefix).filePath(QStringLiteral("drive_%1/KAARTEN/OSM").arg(drive.toLower()));
    mapsheets::SheetsOptions o;
    o.extract = extract;
    o.out = out;
    o.prefix = prefix;
    o.force = true; // the demo's own sheets, drawn again on each installation
    // hardware_concurrency may return 0 when the count is unknown, and the clamp turns that into
    // one job; 64 threads give 8.
    o.jobs = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const mapsheets::SheetsResult sheets = mapsheets::makeSheets(o);
    if (!sheets.error.isEmpty()) {
        *error = sheets.error;
        return std::nullopt;
    }
    StreetDemo demo;
    // Relies on the order of scales: index 0 holds the street sheets, index 1 the region sheets.
    demo.streetSheets = sheets.scales[0].sheets;
    demo.regionSheets = sheets.scales[1].sheets;

    auto read = mapsheets::readExtract(extract, std::nullopt);
    if (auto* e = std::get_if<mapsheets::ExtractError>(&read)) {
        *error = e->text;
        return std::nullopt;
    }
    const auto& map = std::get<mapsheets::MapFeatures>(read);
    const auto route = mapsheets::roadRoute(map, FromLatitude, FromLongitude, ToLatitude, ToLongitude);
    // The first and last points play different parts below, so one point is not a drive.
    if (!route || route->size() < 2) {
        *error = QStringLiteral("no road from Schaan to Balzers in %1").arg(extract);
        return std::nullopt;
    }
    // The street sheet the drive starts on: the first whose frame holds it, as the map search finds it.
    const auto layout = mapwriting::layOutSheets(map.bounds, mapsheets::StreetScale);
    // Turns host paths under prefix into DOS paths, which works for the sheet because out lies
    // below the same prefix.
    const platform::DosFileSystem dos(prefix);
    for (const auto& s : layout.sheets)
        if (s.edges.bottom < route->front().latitude && route->front().latitude < s.edges.top &&
            s.edges.left < route->front().longitude && route->front().longitude < s.edges.right) {
            demo.startMap = dos.toDos(
                QDir(out).filePath(mapsheets::StreetFolder + u'/' + s.name + QStringLiteral(".bmp")));
            break;
        }
    QByteArray text = "# start map " + demo.startMap.toLatin1() +
                      "\n# latitude longitude speed(km/h) [stop(s)]: along the roads of " +
                      QFileInfo(extract).fileName().toUtf8() + ", (c) OpenStreetMap contributors\n";
    for (size_t k = 0; k < route->size(); ++k) {
        const auto& p = (*route)[k];
        const bool last = k + 1 == route->size();
        // Seven decimals keep a position to about a centimetre. The last point gets speed 0 and a
        // stop of 10, the first its road's speed and a stop of 5, and those between a stop of 0.
        text += QByteArray::number(p.latitude, 'f', 7) + ' ' + QByteArray::number(p.longitude, 'f', 7) + ' ' +
                QByteArray::number(last ? 0 : mapsheets::townSpeed(p.road)) + ' ' +
                QByteArray::number(k == 0 ? StandAtStart
                                   : last ? StandAtEnd
                                          : 0) +
                '\n';
    }
    demo.routeFile = QDir(out).filePath(QStringLiteral("VADUZ.TXT"));
    QString reason;
    if (!platform::writeWholeFile(demo.routeFile, text, &reason)) {
        *error = QStringLiteral("cannot write %1: %2").arg(demo.routeFile, reason);
        return std::nullopt;
    }
    return demo;
}

} // namespace install
