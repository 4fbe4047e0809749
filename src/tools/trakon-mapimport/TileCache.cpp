/*
 * Checks that a folder of z/x/y tiles has something to show in a box at one zoom, and describes it
 * to GDAL as a local tile service. The box's edges become tile columns and rows of the Web
 * Mercator grid, and the files of that range are counted. The first file found also settles the
 * suffix in the address, so the description can only be built after the count.
 */
#include "TileCache.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mapimport {

namespace {

constexpr int TileSide = 256;
// Half the Web Mercator world's side in metres, and the latitude its square ends at.
constexpr double HalfWorldMetres = 20037508.342789244;
constexpr double FarthestMercatorLatitude = 85.0511287798066;
constexpr double Pi = std::numbers::pi;

// At zoom 3 longitude 10 gives 190 / 360 * 8 = 4.22, column 4. The clamp keeps longitude 180,
// which would give column 8, in the last column, 7.
int column(double longitude, int zoom)
{
    return std::clamp(int(std::floor((longitude + 180) / 360 * (1 << zoom))), 0, (1 << zoom) - 1);
}

int row(double latitude, int zoom)
{
    // Clamped first because the tangent and 1 / cos grow without bound towards the poles. At zoom
    // 3 latitude 60 gives y = 0.29 and row 2, the equator row 4.
    const double phi = std::clamp(latitude, -FarthestMercatorLatitude, FarthestMercatorLatitude) * Pi / 180;
    const double y = (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / Pi) / 2;
    return std::clamp(int(std::floor(y * (1 << zoom))), 0, (1 << zoom) - 1);
}

} // namespace

std::variant<TileCache, QString> describeTileCache(const QString& folder, int zoom, const GeoBounds& box)
{
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("%1 is not a folder of tiles (DIR/z/x/y.png)").arg(folder);
    // Has to come before column and row, which shift 1 by the zoom: up to LargestZoom the result
    // fits an int.
    if (zoom < 0 || zoom > LargestZoom)
        return QStringLiteral("a zoom runs from 0 to %1, not %2").arg(LargestZoom).arg(zoom);
    const QDir level(QDir(folder).filePath(QString::number(zoom)));
    if (!level.exists())
        return QStringLiteral("%1 holds no zoom %2 (no folder %3)").arg(folder).arg(zoom).arg(level.path());

    TileCache cache;
    QString suffix;
    // An east edge exactly on a tile border takes in the next column too: at zoom 1, longitude 0
    // is column 1.
    const int west = column(box.west, zoom), east = column(box.east, zoom);
    // Rows count from the north, so the north edge gives the smaller number and the loop runs from
    // it to the south.
    const int north = row(box.north, zoom), south = row(box.south, zoom);
    for (int x = west; x <= east; ++x)
        for (int y = north; y <= south; ++y) {
            ++cache.tilesInBox;
            const QDir columnFolder(level.filePath(QString::number(x)));
            for (const char* kind : {"png", "jpg", "jpeg", "webp"}) {
                const QFileInfo tile(columnFolder.filePath(QString::number(y) + u'.' + QLatin1String(kind)));
                if (tile.isFile()) {
                    ++cache.tilesThere;
                    if (suffix.isEmpty())
                        suffix = QLatin1String(kind);
                    // A tile kept in two formats counts once.
                    break;
                }
            }
        }
    if (cache.tilesThere == 0)
        return QStringLiteral(
                   "%1 holds none of the %2 tiles of zoom %3 in the box (columns %4 to %5, rows %6 "
                   "to %7)")
            .arg(level.path())
            .arg(cache.tilesInBox)
            .arg(zoom)
            .arg(west)
            .arg(east)
            .arg(north)
            .arg(south);

    // "$" too: the driver puts the tile's numbers in place of ${x}, ${y}, ${z}.
    QString address = QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()).toString(QUrl::FullyEncoded);
    address.replace(u'$', QStringLiteral("%24"));
    // The address stands inside XML, so an "&" in it must be escaped. The suffix is not empty
    // here, as at least one tile was found.
    const QString url = address.toHtmlEscaped() + QStringLiteral("/${z}/${x}/${y}.") + suffix;
    // One pass of substitution: the address may hold "%" followed by digits.
    const QString half = QString::number(HalfWorldMetres, 'f', 9);
    // Fixed notation keeps the full length; the default would shorten it to six digits. The upper
    // left corner is (-half, half) and the lower right (half, -half), so two numbers serve all
    // four edges.
    const QString minusHalf = QString::number(-HalfWorldMetres, 'f', 9);
    // One tile at level 0 doubles with each zoom: zoom 3 is 2048 pixels square. Tiles that are not
    // found read as zeros instead of failing the import.
    cache.description =
        QStringLiteral("<GDAL_WMS><Service name=\"TMS\"><ServerUrl>%1</ServerUrl></Service>"
                       "<DataWindow><UpperLeftX>%2</UpperLeftX><UpperLeftY>%3</UpperLeftY>"
                       "<LowerRightX>%3</LowerRightX><LowerRightY>%2</LowerRightY>"
                       "<TileLevel>%4</TileLevel><TileCountX>1</TileCountX><TileCountY>1"
                       "</TileCountY><YOrigin>top</YOrigin></DataWindow>"
                       "<Projection>EPSG:3857</Projection><BlockSizeX>%5</BlockSizeX>"
                       "<BlockSizeY>%5</BlockSizeY><BandsCount>3</BandsCount>"
                       "<ZeroBlockHttpCodes>404</ZeroBlockHttpCodes><ZeroBlockOnServerException>"
                       "true</ZeroBlockOnServerException></GDAL_WMS>")
            .arg(url, minusHalf, half, QString::number(zoom), QString::number(TileSide));
    return cache;
}

} // namespace mapimport
