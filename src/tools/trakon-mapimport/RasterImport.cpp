#include "RasterImport.h"

#include "FolderLookup.h"
#include "GdalSource.h"
#include "RasterWarp.h"

#include "mapwriting/BitmapFile.h"
#include "mapwriting/SheetFiles.h"
#include "mapwriting/SheetGrid.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <numbers>

namespace mapimport {

namespace {

constexpr double DegreesToRadians = std::numbers::pi / 180;
constexpr int PaletteEntries = 256;
// Exactness a corner file must reach: the cross on the pixel GDAL gives.
constexpr double LargestAcceptedDistance = 0.5;
// Characters of the source's name before a sheet's column and row.
constexpr int SheetNameStem = 4;

// One bitmap of the result: its frame on the grid and its size.
struct Piece {
    QString name;
    GeoBounds box;
    QSize size;
};

QSize sizeAt(const GeoBounds& box, double degreesPerColumn, double degreesPerRow)
{
    return QSize(std::max(1, int(std::lround((box.east - box.west) / degreesPerColumn))),
                 std::max(1, int(std::lround((box.north - box.south) / degreesPerRow))));
}

bool crossesAnAxis(const GeoBounds& b)
{
    return (b.south < 0 && b.north > 0) || (b.west < 0 && b.east > 0);
}

// The sheets of the map-sheet grid over the box, each cut to the box (the
// grid's margin would reach beyond what the source covers).
std::variant<std::vector<Piece>, QString> sheetsOver(const GeoBounds& box, double metresPerPixel,
                                                     const QString& name)
{
    mapwriting::SheetScale scale;
    scale.metresPerPixel = metresPerPixel;
    scale.cellPixels = SheetCellPixels;
    scale.overlapPixels = SheetOverlapPixels;
    const mapwriting::SheetLayout layout =
        mapwriting::layOutSheets({box.west, box.south, box.east, box.north}, scale);
    if (!layout.error.isEmpty())
        return layout.error;
    std::vector<Piece> pieces;
    for (const mapwriting::Sheet& sheet : layout.sheets) {
        const GeoBounds edges{sheet.edges.left, sheet.edges.bottom, sheet.edges.right, sheet.edges.top};
        const auto inside = intersection(edges, box);
        if (!inside)
            continue;
        const double perColumn = (edges.east - edges.west) / sheet.width;
        const double perRow = (edges.north - edges.south) / sheet.height;
        // The sheet's name without its letter: the source's name stands first.
        pieces.push_back({name + sheet.name.mid(1), *inside, sizeAt(*inside, perColumn, perRow)});
    }
    return pieces;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(map::CornerFileReadLimit) : QByteArray();
}

// Where the corner file puts positions against where GDAL's warp puts
// them: for each point of a grid over the bitmap, its position by the
// corner file (as the navigator reads it), that position's source pixel by
// GDAL, and that pixel's place in the warped bitmap, whose frame is the
// box the warp was given.
double largestDistance(const GdalSource& source, const map::MapEdges& corner, const GeoBounds& warped,
                       QSize size)
{
    double largest = 0;
    const double w = size.width(), h = size.height();
    for (int i = 0; i < ExactnessGridSide; ++i)
        for (int j = 0; j < ExactnessGridSide; ++j) {
            const double x = w * i / (ExactnessGridSide - 1), y = h * j / (ExactnessGridSide - 1);
            const QPointF geo(corner.left + x / w * (corner.right - corner.left),
                              corner.top - y / h * (corner.top - corner.bottom));
            const auto pixel = source.toPixel(geo);
            const auto back = pixel ? source.toGeo(*pixel) : std::nullopt;
            if (!back)
                return std::numeric_limits<double>::infinity();
            const double wx = (back->x() - warped.west) / (warped.east - warped.west) * w;
            const double wy = (warped.north - back->y()) / (warped.north - warped.south) * h;
            largest = std::max(largest, std::hypot(wx - x, wy - y));
        }
    return largest;
}

// A picture of at most 256 colours as an 8-bit bitmap, else 24-bit.
QByteArray bitmapFile(const QImage& picture, int* bits)
{
    if (picture.format() == QImage::Format_Indexed8) {
        *bits = 8;
        return mapwriting::indexedBitmapFile(picture);
    }
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height() && colours.size() <= PaletteEntries; ++y) {
        const uchar* line = picture.constScanLine(y);
        for (int x = 0; x < picture.width() && colours.size() <= PaletteEntries; ++x)
            colours.insert(qRgb(line[3 * x], line[3 * x + 1], line[3 * x + 2]));
    }
    if (colours.size() <= PaletteEntries) {
        *bits = 8;
        return mapwriting::indexedBitmapFile(mapwriting::paletteCopy(picture, colours.values()));
    }
    *bits = 24;
    return mapwriting::rgbBitmapFile(picture);
}

// The part of the source to import: the largest box it covers wholly on
// the corner file's grid, within the box asked for.
std::variant<GeoBounds, QString> boxToImport(const GdalSource& source, const std::optional<GeoBounds>& asked)
{
    const auto covered = largestCoveredBox(source.outline());
    if (!covered)
        return QStringLiteral("the source covers no whole box of 1/6000 degree of latitude and longitude");
    if (!asked)
        return *covered;
    const auto wanted = snappedInward(*asked);
    const auto box = wanted ? intersection(*covered, *wanted) : std::nullopt;
    if (!box)
        return QStringLiteral("the box %1, %2, %3, %4 and the part the source covers wholly (%5, %6, %7, %8) "
                              "have no box of 1/6000 degree in common")
            .arg(asked->west)
            .arg(asked->south)
            .arg(asked->east)
            .arg(asked->north)
            .arg(covered->west)
            .arg(covered->south)
            .arg(covered->east)
            .arg(covered->north);
    return *box;
}

struct PixelSteps {
    double perColumn = 0, perRow = 0; // degrees
    double metres = 0;                // on the ground, a side of a source pixel
};

// The source's own pixel size at the middle of the box: a map in
// latitude/longitude keeps its steps, any other gets pixels square on the
// ground there.
std::optional<PixelSteps> pixelSteps(const GdalSource& source, const GeoBounds& box)
{
    const QPointF middle((box.west + box.east) / 2, (box.south + box.north) / 2);
    const auto metres = source.groundResolution(middle);
    if (!metres)
        return std::nullopt;
    PixelSteps steps;
    steps.metres = *metres;
    steps.perRow = *metres / mapwriting::MetresPerDegree;
    steps.perColumn = steps.perRow / std::cos(middle.y() * DegreesToRadians);
    const auto p = source.isNorthUpLatLon() ? source.toPixel(middle) : std::nullopt;
    const auto at = p ? source.toGeo(*p) : std::nullopt;
    const auto right = p ? source.toGeo(*p + QPointF(1, 0)) : std::nullopt;
    const auto down = p ? source.toGeo(*p + QPointF(0, 1)) : std::nullopt;
    if (at && right && down) {
        steps.perColumn = right->x() - at->x();
        steps.perRow = at->y() - down->y();
    }
    return steps;
}

} // namespace

RasterImportResult importRaster(const RasterImportOptions& options)
{
    RasterImportResult r;
    auto opened = GdalSource::open(options.source, options.sourceIsDescription,
                                   options.reference ? &*options.reference : nullptr);
    if (auto* refusal = std::get_if<GdalSource::Refusal>(&opened)) {
        r.error = refusal->text;
        return r;
    }
    const GdalSource& source = *std::get<std::unique_ptr<GdalSource>>(opened);
    r.coordinateSystem = source.coordinateSystem();
    r.sourceSize = source.size();
    r.notes << source.notes();
    auto planned = planColours(source, options.bands);
    if (auto* e = std::get_if<QString>(&planned)) {
        r.error = *e;
        return r;
    }
    const ColourPlan& plan = std::get<ColourPlan>(planned);
    if (!plan.note.isEmpty())
        r.notes << plan.note;

    auto box = boxToImport(source, options.bbox);
    if (auto* e = std::get_if<QString>(&box)) {
        r.error = *e;
        return r;
    }
    const GeoBounds& frame = std::get<GeoBounds>(box);
    const auto steps = pixelSteps(source, frame);
    if (!steps) {
        r.error = QStringLiteral("GDAL gives no pixel size at the middle of the source");
        return r;
    }
    r.metresPerPixel = steps->metres;
    const QSize whole = sizeAt(frame, steps->perColumn, steps->perRow);
    if (qint64(whole.width()) * whole.height() > MaxImportPixels) {
        r.error = QStringLiteral("the source is %1 x %2 pixels and gives %3 x %4 pixels at its resolution, "
                                 "more than %5 million in all: import a part with --bbox")
                      .arg(source.size().width())
                      .arg(source.size().height())
                      .arg(whole.width())
                      .arg(whole.height())
                      .arg(MaxImportPixels / 1000000);
        return r;
    }

    std::vector<Piece> pieces;
    if (whole.width() <= LargestSingleSide && whole.height() <= LargestSingleSide && !crossesAnAxis(frame)) {
        pieces.push_back({options.name, frame, whole});
    } else {
        // Short names: the map database keeps 36 characters of a corner file's path.
        auto sheets = sheetsOver(frame, steps->metres, options.name.left(SheetNameStem));
        if (auto* e = std::get_if<QString>(&sheets)) {
            r.error = *e;
            return r;
        }
        pieces = std::get<std::vector<Piece>>(sheets);
    }
    for (const Piece& piece : pieces) {
        const QString there = mapwriting::existingSheetFile(options.folder, piece.name);
        if (!there.isEmpty() && !options.overwrite) {
            r.error = QStringLiteral("%1 is there already; --force replaces it").arg(there);
            return r;
        }
    }

    const QString title = options.title.isEmpty() ? options.name : options.title;
    qint64 rowsDone = 0, rowsInAll = 0;
    for (const Piece& piece : pieces)
        rowsInAll += piece.size.height();
    std::vector<QString> made; // new sheets of this run, taken away again if a later one fails
    const auto fail = [&](const QString& error) {
        for (const QString& name : made) {
            QFile::remove(findInFolder(QDir(options.folder), name + QStringLiteral(".bmp")));
            QFile::remove(findInFolder(QDir(options.folder), name + QStringLiteral(".des")));
        }
        r.maps.clear();
        r.error = error;
        return r;
    };
    for (const Piece& piece : pieces) {
        mapwriting::Sheet sheet;
        sheet.edges = {piece.box.north, piece.box.south, piece.box.west, piece.box.east};
        sheet.width = piece.size.width();
        sheet.height = piece.size.height();
        const auto corners = mapwriting::sheetCornerFile(sheet, title);
        if (!corners)
            return fail(QStringLiteral("the edges of %1 cannot be written in a corner file").arg(piece.name));
        auto warped = warpOnto(source, plan, sheet.edges, piece.size, [&](int rows) {
            if (options.progress)
                options.progress(QStringLiteral("%1: %2 %")
                                     .arg(piece.name)
                                     .arg((rowsDone + rows) * 100 / std::max<qint64>(1, rowsInAll)));
        });
        if (auto* e = std::get_if<QString>(&warped))
            return fail(*e);
        rowsDone += piece.size.height();
        WrittenMap m;
        const QByteArray bitmap = bitmapFile(std::get<QImage>(warped), &m.bitsPerPixel);
        const bool wasThere = !mapwriting::existingSheetFile(options.folder, piece.name).isEmpty();
        QString error;
        if (!mapwriting::writeSheetFiles(options.folder, piece.name, bitmap, *corners, options.overwrite,
                                         &error))
            return fail(error);
        if (!wasThere)
            made.push_back(piece.name);

        // Measured on the corner file as written.
        // Written in the place of a file there in another case, if any.
        m.bitmapPath = findInFolder(QDir(options.folder), piece.name + QStringLiteral(".bmp"));
        m.cornerPath = findInFolder(QDir(options.folder), piece.name + QStringLiteral(".des"));
        m.size = piece.size;
        const map::CornerReading back =
            map::readCornerFile(readAll(m.cornerPath), piece.size.width(), piece.size.height());
        if (!back.complete)
            return fail(QStringLiteral("%1 does not read back as written").arg(m.cornerPath));
        m.edges = back.edges;
        m.largestDistance = largestDistance(source, back.edges, piece.box, piece.size);
        if (!(m.largestDistance < LargestAcceptedDistance))
            return fail(QStringLiteral("the corner file of %1 puts positions %2 pixels from where GDAL has "
                                       "them, not under half a pixel")
                            .arg(piece.name)
                            .arg(m.largestDistance, 0, 'f', 3));
        r.maps.push_back(m);
    }
    return r;
}

} // namespace mapimport
